#pragma once
#include <QColor>
#include <QPoint>
#include <QRect>

class QWidget;

namespace kewa::widgets {
class BevelPanel;
}

namespace kewa::options {

// The pages' panels.
inline const QColor kPanelColour{208, 208, 208};

// Gives a page the page area's font (13-pixel "MS Sans Serif", teal) before its
// controls are made, so they size themselves for it.
void applyPageLook(QWidget* page);

// A named panel in the pages' colour.
widgets::BevelPanel* addPanel(QWidget* parent, const char* name, const QRect& geometry);
// A named label sized to its text.
void addLabel(QWidget* parent, const char* name, const QPoint& place, const char* text);

} // namespace kewa::options
