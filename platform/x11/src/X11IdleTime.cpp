/*
 * Reports idle time from the screen saver extension on the program's own session connection; any
 * step that fails gives none.
 */
#include "kewa/platform/X11IdleTime.h"

#include "SessionDisplay.h"

#include <X11/extensions/scrnsaver.h>

namespace kewa::platform {

std::optional<qint64> X11IdleTime::idleMilliseconds()
{
    Display* display = x11::sessionDisplay();
    if (!display)
        return std::nullopt;
    int eventBase = 0;
    int errorBase = 0;
    if (!XScreenSaverQueryExtension(display, &eventBase, &errorBase))
        return std::nullopt;
    XScreenSaverInfo info{};
    if (!XScreenSaverQueryInfo(display, DefaultRootWindow(display), &info))
        return std::nullopt;
    // The extension's count is already in milliseconds.
    return qint64(info.idle);
}

} // namespace kewa::platform
