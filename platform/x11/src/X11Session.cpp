#include "kewa/platform/X11Session.h"

#include "SessionDisplay.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kewa::platform {

namespace {

// The connection opened by prepareX11Session, or later by sessionDisplay().
Display* g_sessionDisplay = nullptr;
// Its server went away: the connection is dead and never asked again.
bool g_sessionDisplayGone = false;

// Called by Xlib when the connection breaks; returning (Xlib's own handlers exit) leaves
// the program to end in order, with what it records at its end.
int onConnectionBroken(Display*)
{
    return 0;
}

void onConnectionLost(Display*, void*)
{
    g_sessionDisplayGone = true;
}

Display* keep(Display* display)
{
    if (display) {
        XSetIOErrorHandler(onConnectionBroken);
        XSetIOErrorExitHandler(display, onConnectionLost, nullptr);
    }
    g_sessionDisplay = display;
    return display;
}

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
    // leaves (Xvfb, or a bare X session) would still be resetting when Qt connects. A
    // program without windows asks its idle time on it.
    keep(display);
    return true;
}

namespace x11 {

Display* sessionDisplay()
{
    if (g_sessionDisplayGone)
        return nullptr;
    if (g_sessionDisplay || headlessPlatformChosen())
        return g_sessionDisplay;
    const char* name = std::getenv("DISPLAY");
    if (name && *name)
        keep(XOpenDisplay(name));
    return g_sessionDisplay;
}

} // namespace x11

} // namespace kewa::platform
