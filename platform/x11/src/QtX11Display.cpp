/*
 * Asks the running Qt application for its X11 native interface to reach Qt's Xlib connection.
 */
#include <QGuiApplication>

#include "QtX11Display.h"

namespace kewa::platform::x11 {

Display* qtDisplay()
{
    if (!qGuiApp)
        return nullptr;
    // Absent when Qt runs on another platform.
    auto* native = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return native ? native->display() : nullptr;
}

} // namespace kewa::platform::x11
