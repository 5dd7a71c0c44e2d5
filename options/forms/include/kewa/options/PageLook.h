#pragma once
#include <QColor>

class QWidget;

namespace kewa::options {

// The pages' panels.
inline const QColor kPanelColour{208, 208, 208};

// Gives a page the page area's font (13-pixel "MS Sans Serif", teal) before its
// controls are made, so they size themselves for it.
void applyPageLook(QWidget* page);

} // namespace kewa::options
