#pragma once
#include <QObject>

class QSocketNotifier;

namespace kewa::platform {

// Watches the program's own X connection (the one prepareX11Session opened): when the X
// server goes, as at the end of a desktop session, it says so once instead of letting
// Xlib end the program on the spot. Without such a connection it never says anything.
class X11SessionWatch : public QObject
{
    Q_OBJECT

public:
    explicit X11SessionWatch(QObject* parent = nullptr);

signals:
    void displayGone();

private:
    void onReadable();

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace kewa::platform
