#include "kewa/platform/X11SkipTaskbar.h"

#include <QEvent>
#include <QWidget>

// Xlib after Qt: its macros (None, KeyPress, ...) would garble Qt's headers.
#include "QtX11Display.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <vector>

namespace kewa::platform {

namespace {

std::vector<Atom> atomList(Display* display, Window window, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<Atom> atoms;
    if (XGetWindowProperty(display, window, property, 0, 1024, False, XA_ATOM, &type, &format, &count, &remaining,
                           &data)
            == Success
        && data) {
        if (type == XA_ATOM && format == 32) {
            const auto* values = reinterpret_cast<const Atom*>(data);
            atoms.assign(values, values + count);
        }
        XFree(data);
    }
    return atoms;
}

} // namespace

X11SkipTaskbar::X11SkipTaskbar(QObject* application) : m_application(application)
{
    m_application->installEventFilter(this);
}

X11SkipTaskbar::~X11SkipTaskbar()
{
    m_application->removeEventFilter(this);
}

bool X11SkipTaskbar::eventFilter(QObject* watched, QEvent* event)
{
    // A widget's show event comes before its window is mapped.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow())
            mark(*widget);
    }
    return false;
}

void X11SkipTaskbar::mark(QWidget& window)
{
    Display* display = x11::qtDisplay();
    const WId id = window.internalWinId();
    // Pop-ups and tool tips bypass the window manager: nothing to tell it.
    if (!display || !id || window.windowType() == Qt::Popup || window.windowType() == Qt::ToolTip)
        return;
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    // Qt keeps what it finds in the property when it adds its own states at the map.
    std::vector<Atom> atoms = atomList(display, id, state);
    for (const char* name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        const Atom skip = XInternAtom(display, name, False);
        if (std::find(atoms.begin(), atoms.end(), skip) == atoms.end())
            atoms.push_back(skip);
    }
    XChangeProperty(display, id, state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
    XFlush(display);
}

} // namespace kewa::platform
