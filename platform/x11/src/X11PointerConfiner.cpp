#include "kewa/platform/X11PointerConfiner.h"

#include <QGuiApplication>
#include <QScreen>

#include "GrabRetry.h"
#include "QtX11Display.h"

namespace kewa::platform {

namespace {

// X works in device pixels; an empty rectangle still confines to its corner.
QRect toNative(const QRect& rect)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    const QRect normal = rect.normalized();
    return QRect(qRound(normal.x() * ratio), qRound(normal.y() * ratio),
                 qMax(1, qRound(normal.width() * ratio)), qMax(1, qRound(normal.height() * ratio)));
}

} // namespace

X11PointerConfiner::X11PointerConfiner()
    : m_grab(std::make_unique<x11::GrabRetry>([this] { return tryGrab(); }))
{
}

X11PointerConfiner::~X11PointerConfiner()
{
    release();
}

void X11PointerConfiner::confine(const QRect& screenRect)
{
    Display* display = x11::qtDisplay();
    if (!display)
        return;
    const QRect nativeRect = toNative(screenRect);
    if (nativeRect != m_nativeRect || !m_window) {
        // Moving the confining window under a held grab makes the server carry the
        // pointer along, so no new grab is needed.
        placeWindow(display, nativeRect);
        m_nativeRect = nativeRect;
    }
    m_grab->start();
}

void X11PointerConfiner::release()
{
    const bool held = m_grab->held();
    m_grab->stop();
    // Called on every tick outside the confined phase: nothing to do costs nothing.
    if (!held && !m_window)
        return;
    Display* display = x11::qtDisplay();
    if (!display) {
        // Our connection is gone, and the server dropped its grab and window with it.
        m_window = 0;
        m_nativeRect = QRect();
        return;
    }
    if (held)
        XUngrabPointer(display, CurrentTime);
    if (m_window)
        XDestroyWindow(display, m_window);
    // Done by the time we return, so another program may grab at once.
    XSync(display, False);
    m_window = 0;
    m_nativeRect = QRect();
}

bool X11PointerConfiner::isHeld() const
{
    return m_grab->held();
}

void X11PointerConfiner::placeWindow(Display* display, const QRect& nativeRect)
{
    const auto width = static_cast<unsigned>(nativeRect.width());
    const auto height = static_cast<unsigned>(nativeRect.height());
    if (m_window) {
        XMoveResizeWindow(display, m_window, nativeRect.x(), nativeRect.y(), width, height);
    } else {
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        m_window = XCreateWindow(display, DefaultRootWindow(display), nativeRect.x(), nativeRect.y(),
                                 width, height, 0, 0, InputOnly, CopyFromParent, CWOverrideRedirect,
                                 &attributes);
        // At the bottom of the stack it is viewable, as the grab requires, yet never takes
        // a click meant for our own windows above it.
        XLowerWindow(display, m_window);
        XMapWindow(display, m_window);
    }
    XFlush(display);
}

bool X11PointerConfiner::tryGrab()
{
    Display* display = x11::qtDisplay();
    if (!display || !m_window)
        return false;
    return XGrabPointer(display, DefaultRootWindow(display), True, 0, GrabModeAsync, GrabModeAsync,
                        m_window, None, CurrentTime) == GrabSuccess;
}

} // namespace kewa::platform
