#include "kewa/platform/X11SessionWatch.h"

#include "SessionDisplay.h"

#include <QSocketNotifier>

namespace kewa::platform {

X11SessionWatch::X11SessionWatch(QObject* parent) : QObject(parent)
{
    Display* display = x11::sessionDisplay();
    if (!display)
        return;
    m_notifier = new QSocketNotifier(ConnectionNumber(display), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &X11SessionWatch::onReadable);
}

void X11SessionWatch::onReadable()
{
    // Reading is what tells a closed connection; we ask for no events, so any that come
    // are dropped.
    Display* display = x11::sessionDisplay();
    while (display && XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        display = x11::sessionDisplay();
    }
    if (!display) {
        m_notifier->setEnabled(false);
        emit displayGone();
    }
}

} // namespace kewa::platform

#include "kewa/platform/moc_X11SessionWatch.cpp"
