/*
 * Marks the window override-redirect only in a Wayland session; elsewhere it stays managed.
 */
#include "kewa/platform/X11OwnPlace.h"

#include "kewa/platform/X11Session.h"

#include <QWidget>

namespace kewa::platform {

void keepOwnPlace(QWidget& window)
{
    if (isWaylandSession())
        window.setWindowFlag(Qt::X11BypassWindowManagerHint);
}

} // namespace kewa::platform
