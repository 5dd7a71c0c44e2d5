#include "kewa/options/PageLook.h"

#include "kewa/widgets/Fonts.h"

#include <QWidget>

namespace kewa::options {

void applyPageLook(QWidget* page)
{
    static const QFont font = widgets::designFont(QStringLiteral("MS Sans Serif"), 13);
    page->setFont(font);
    QPalette colours = page->palette();
    colours.setColor(QPalette::WindowText, QColor(0, 128, 128));
    colours.setColor(QPalette::Window, QColor(212, 208, 200));
    page->setPalette(colours);
    page->setAutoFillBackground(true);
}

} // namespace kewa::options
