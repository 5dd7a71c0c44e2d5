#include "kewa/platform/PrimaryScreenGeometry.h"

#include <QGuiApplication>
#include <QScreen>

// Xlib after Qt: its macros (None, KeyPress, ...) would garble Qt's headers.
#include "QtX11Display.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <vector>

namespace kewa::platform {

namespace {

// The items of a 32-bit property of the given type; empty when it is absent.
std::vector<unsigned long> property32(Display* display, Window window, const char* name, Atom type)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 4096, False, type, &actualType,
                           &format, &count, &remaining, &data)
            == Success
        && data) {
        if (actualType == type && format == 32) {
            const auto* values = reinterpret_cast<const unsigned long*>(data);
            items.assign(values, values + count);
        }
        XFree(data);
    }
    return items;
}

int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

// An EWMH manager names a live check window on the root, the check window names itself,
// and the root lists the full-screen state among what the manager supports. A stale
// check window left by a manager that went names nothing.
bool managerKeepsFullScreen(Display* display)
{
    const Window root = DefaultRootWindow(display);
    const auto check = property32(display, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    if (check.size() != 1)
        return false;
    const auto previousHandler = XSetErrorHandler(ignoreErrors);
    const auto self = property32(display, Window(check.front()), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    XSync(display, False);
    XSetErrorHandler(previousHandler);
    if (self.size() != 1 || self.front() != check.front())
        return false;
    const unsigned long fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    const auto supported = property32(display, root, "_NET_SUPPORTED", XA_ATOM);
    return std::find(supported.begin(), supported.end(), fullScreen) != supported.end();
}

} // namespace

QSize PrimaryScreenGeometry::screenSize() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

QPoint PrimaryScreenGeometry::screenOrigin() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().topLeft() : QPoint();
}

bool PrimaryScreenGeometry::coversBypassWindowManager() const
{
    Display* display = x11::qtDisplay();
    return display && !managerKeepsFullScreen(display);
}

} // namespace kewa::platform
