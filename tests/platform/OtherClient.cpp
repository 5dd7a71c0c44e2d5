/*
 * A second Xlib connection to the same display stands in for another program. It grabs the
 * keyboard or pointer on the root window and reports the result by its X name, counts the root's
 * top-level children, and listens for XKB bell notices. The constructor throws if the display
 * cannot be opened. The destructor closes the connection, and the X server then drops any grab it
 * still held.
 */
#include "OtherClient.h"

#include <QDeadlineTimer>
#include <QThread>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <stdexcept>

namespace {

// Turns an Xlib grab status into its name; any other code becomes "status N".
QString grabStatusName(int status)
{
    switch (status) {
    case GrabSuccess: return QStringLiteral("GrabSuccess");
    case AlreadyGrabbed: return QStringLiteral("AlreadyGrabbed");
    case GrabInvalidTime: return QStringLiteral("GrabInvalidTime");
    case GrabNotViewable: return QStringLiteral("GrabNotViewable");
    case GrabFrozen: return QStringLiteral("GrabFrozen");
    default: return QStringLiteral("status %1").arg(status);
    }
}

} // namespace

OtherClient::OtherClient(const QString& display) : m_display(XOpenDisplay(display.toLocal8Bit().constData()))
{
    if (!m_display)
        throw std::runtime_error("cannot open the display");
}

OtherClient::~OtherClient()
{
    XCloseDisplay(m_display);
}

QString OtherClient::grabKeyboard()
{
    // Asynchronous modes with CurrentTime: the result shows only whether some other client already
    // holds the keyboard.
    return grabStatusName(
        XGrabKeyboard(m_display, DefaultRootWindow(m_display), False, GrabModeAsync, GrabModeAsync, CurrentTime));
}

QString OtherClient::grabPointer()
{
    // Asks for button presses only, with no confining window and no cursor change; the status
    // alone is what tests compare.
    return grabStatusName(XGrabPointer(m_display, DefaultRootWindow(m_display), False, ButtonPressMask, GrabModeAsync,
                                       GrabModeAsync, None, None, CurrentTime));
}

void OtherClient::ungrab()
{
    XUngrabKeyboard(m_display, CurrentTime);
    XUngrabPointer(m_display, CurrentTime);
    // Waits for the server to process both ungrabs before the test's next step grabs from another
    // connection.
    XSync(m_display, False);
}

// Counts the root window's direct children, so tests can tell when an extra top-level window
// appears or goes away. The returned list is freed with XFree.
int OtherClient::rootChildren()
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count);
    if (children)
        XFree(children);
    return static_cast<int>(count);
}

bool OtherClient::watchBell()
{
    int opcode = 0;
    int errorBase = 0;
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    // Fills m_xkbEventBase, the single event type all XKB events share; returns false if the
    // server lacks XKB.
    if (!XkbQueryExtension(m_display, &opcode, &m_xkbEventBase, &errorBase, &major, &minor))
        return false;
    // Selects only bell notices on the core keyboard; XSync makes the selection take effect before
    // the test rings.
    const bool selected = XkbSelectEvents(m_display, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
    XSync(m_display, False);
    return selected;
}

bool OtherClient::waitForBell(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    do {
        while (XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
            // All XKB events have type m_xkbEventBase; xkb_type tells the bell notice apart from
            // the rest.
            if (event.type == m_xkbEventBase && reinterpret_cast<XkbAnyEvent&>(event).xkb_type == XkbBellNotify)
                return true;
        }
        // Polls every 10 ms; the do-while makes at least one pass even with a zero timeout.
        QThread::msleep(10);
    } while (!deadline.hasExpired());
    return false;
}
