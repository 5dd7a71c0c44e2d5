/*
 * Gives option pages a shared font and colours, and makes the bevelled panels and labels they are
 * built from, each owned by the parent widget it is handed.
 */
#include "kewa/options/PageLook.h"

#include "kewa/widgets/BevelPanel.h"
#include "kewa/widgets/Fonts.h"

#include <QLabel>
#include <QWidget>

namespace kewa::options {

void applyPageLook(QWidget* page)
{
    // Built once, on the first call, and reused for every page.
    static const QFont font = widgets::designFont(QStringLiteral("MS Sans Serif"), 13);
    page->setFont(font);
    QPalette colours = page->palette();
    colours.setColor(QPalette::WindowText, QColor(0, 128, 128));
    colours.setColor(QPalette::Window, QColor(212, 208, 200));
    page->setPalette(colours);
    // Without this the palette's Window colour would not be painted behind the page.
    page->setAutoFillBackground(true);
}

widgets::BevelPanel* addPanel(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* panel = new widgets::BevelPanel(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setGeometry(geometry);
    panel->setColor(kPanelColour);
    return panel;
}

void addLabel(QWidget* parent, const char* name, const QPoint& place, const char* text)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(place);
    // No size is given, so the label takes the size its text needs.
    label->adjustSize();
}

} // namespace kewa::options
