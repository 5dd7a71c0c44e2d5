/*
 * Reaches Qt's own Wayland objects through its platform native interface, returning null when
 * there is no QGuiApplication or Qt runs on another platform, so callers can treat null as no
 * Wayland.
 */
#include "QtWaylandNative.h"

#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

namespace kewa::platform::wayland {

namespace {

QPlatformNativeInterface* nativeInterface()
{
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("wayland"))
        return nullptr;
    return QGuiApplication::platformNativeInterface();
}

void* integrationResource(const char* name)
{
    QPlatformNativeInterface* native = nativeInterface();
    return native ? native->nativeResourceForIntegration(name) : nullptr;
}

} // namespace

wl_display* qtDisplay()
{
    return static_cast<wl_display*>(integrationResource("wl_display"));
}

wl_compositor* qtCompositor()
{
    return static_cast<wl_compositor*>(integrationResource("compositor"));
}

wl_seat* qtSeat()
{
    return static_cast<wl_seat*>(integrationResource("wl_seat"));
}

wl_pointer* qtPointer()
{
    return static_cast<wl_pointer*>(integrationResource("wl_pointer"));
}

wl_surface* surfaceOf(QWindow* window)
{
    QPlatformNativeInterface* native = nativeInterface();
    // A window without a platform handle, or one not visible, gives no surface, so callers never
    // act on a window that is not shown.
    if (!native || !window || !window->handle() || !window->isVisible())
        return nullptr;
    return static_cast<wl_surface*>(native->nativeResourceForWindow("surface", window));
}

} // namespace kewa::platform::wayland
