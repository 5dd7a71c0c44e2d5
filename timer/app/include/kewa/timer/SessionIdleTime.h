#pragma once
#include "kewa/platform/IdleTime.h"

#include <memory>

namespace kewa::timer {

// The idle time of the desktop session the timer runs in. On X11 the X server's. On a
// Wayland desktop, where XWayland sees only the input to X11 windows, the first of: the
// compositor's own notices (ext-idle-notify-v1, org_kde_kwin_idle), GNOME's idle monitor,
// org.freedesktop.ScreenSaver; unknown while none answers.
std::unique_ptr<platform::IdleTime> makeSessionIdleTime(bool waylandSession);

} // namespace kewa::timer
