/*
 * Chooses where idle time is read from. An X11 session gets a single X11 reader. A Wayland session
 * gets, in order, the compositor's idle protocol (kept only when it names one), the Mutter idle
 * monitor and the freedesktop screen saver over D-Bus, all handed to FirstAnsweringIdleTime.
 */
#include "kewa/timer/SessionIdleTime.h"

#include "kewa/platform/DBusIdleTime.h"
#include "kewa/platform/FirstAnsweringIdleTime.h"
#include "kewa/platform/WaylandIdleTime.h"
#include "kewa/platform/X11IdleTime.h"

#include <vector>

namespace kewa::timer {

std::unique_ptr<platform::IdleTime> makeSessionIdleTime(bool waylandSession)
{
    if (!waylandSession)
        return std::make_unique<platform::X11IdleTime>();
    std::vector<std::unique_ptr<platform::IdleTime>> sources;
    auto compositor = std::make_unique<platform::WaylandIdleTime>();
    if (!compositor->protocol().isEmpty())
        sources.push_back(std::move(compositor));
    sources.push_back(std::make_unique<platform::DBusIdleTime>(platform::DBusIdleTime::mutterIdleMonitor()));
    sources.push_back(std::make_unique<platform::DBusIdleTime>(platform::DBusIdleTime::freedesktopScreenSaver()));
    return std::make_unique<platform::FirstAnsweringIdleTime>(std::move(sources));
}

} // namespace kewa::timer
