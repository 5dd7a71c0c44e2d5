#include "kewa/platform/X11Session.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kewa::platform {

namespace {

bool headlessPlatformChosen()
{
    const char* chosen = std::getenv("QT_QPA_PLATFORM");
    return chosen && (std::strncmp(chosen, "offscreen", 9) == 0 || std::strncmp(chosen, "minimal", 7) == 0);
}

} // namespace

bool isWaylandSession()
{
    const char* type = std::getenv("XDG_SESSION_TYPE");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (type && std::strcmp(type, "wayland") == 0) || (wayland && *wayland);
}

bool prepareX11Session(const char* programName)
{
    if (headlessPlatformChosen())
        return true;
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    const char* name = std::getenv("DISPLAY");
    Display* display = (name && *name) ? XOpenDisplay(name) : nullptr;
    if (!display) {
        if (name && *name)
            std::fprintf(stderr, "%s: cannot open the X display '%s'\n", programName, name);
        else
            std::fprintf(stderr, "%s: no X display (DISPLAY is not set); run it in a desktop session\n", programName);
        return false;
    }
    // Kept open for the program's life: an X server that resets when its last client
    // leaves (Xvfb, or a bare X session) would still be resetting when Qt connects.
    static Display* const probe = display;
    (void)probe;
    return true;
}

} // namespace kewa::platform
