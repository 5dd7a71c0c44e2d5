#include "kewa/platform/X11KeyboardBlocker.h"

#include "GrabRetry.h"
#include "QtX11Display.h"

namespace kewa::platform {

X11KeyboardBlocker::X11KeyboardBlocker()
    : m_grab(std::make_unique<x11::GrabRetry>([this] { return tryGrab(); }))
{
}

X11KeyboardBlocker::~X11KeyboardBlocker()
{
    unblock();
}

void X11KeyboardBlocker::block()
{
    if (!x11::qtDisplay())
        return; // not on X11: nothing to grab, nothing to retry
    m_grab->start();
}

void X11KeyboardBlocker::unblock()
{
    const bool held = m_grab->held();
    m_grab->stop();
    Display* display = x11::qtDisplay();
    if (held && display) {
        XUngrabKeyboard(display, CurrentTime);
        // Done by the time we return, so another program may grab at once.
        XSync(display, False);
    }
}

bool X11KeyboardBlocker::isHeld() const
{
    return m_grab->held();
}

bool X11KeyboardBlocker::tryGrab()
{
    Display* display = x11::qtDisplay();
    if (!display)
        return false;
    // The root window is always viewable, also before any of our windows is mapped; with
    // owner events on, keys for our own windows are still reported to them.
    return XGrabKeyboard(display, DefaultRootWindow(display), True, GrabModeAsync, GrabModeAsync,
                         CurrentTime) == GrabSuccess;
}

} // namespace kewa::platform
