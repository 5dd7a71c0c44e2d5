/*
 * Makes the widget its own native window that Qt neither paints nor clears, leaving its contents
 * wholly to another program.
 */
#include "kewa/widgets/ForeignSurface.h"

namespace kewa::widgets {

ForeignSurface::ForeignSurface(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_PaintOnScreen);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

} // namespace kewa::widgets

#include "kewa/widgets/moc_ForeignSurface.cpp"
