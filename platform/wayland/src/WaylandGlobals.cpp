/*
 * Opens a short-lived connection to the compositor, collects the interface name of each global it
 * announces during one round trip, and closes the connection again.
 */
#include "WaylandGlobals.h"

#include <wayland-client.h>

#include <cstdlib>

namespace kewa::platform::wayland {

namespace {

void onGlobal(void* data, wl_registry*, uint32_t, const char* interface, uint32_t)
{
    static_cast<QStringList*>(data)->append(QString::fromLatin1(interface));
}

void onGlobalRemoved(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kListener{onGlobal, onGlobalRemoved};

} // namespace

std::optional<QStringList> offeredGlobals()
{
    const char* name = std::getenv("WAYLAND_DISPLAY");
    if (!name || !*name)
        return std::nullopt;
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return std::nullopt;
    QStringList names;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kListener, &names);
    // The roundtrip returns after the compositor has sent its initial globals, which the listener
    // has appended by then; a failed roundtrip gives none, not a partial list.
    const bool answered = wl_display_roundtrip(display) >= 0;
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    if (!answered)
        return std::nullopt;
    return names;
}

} // namespace kewa::platform::wayland
