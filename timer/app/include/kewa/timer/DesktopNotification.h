#pragma once
#include <QString>

namespace kewa::timer {

// A notification through the desktop's notification service (org.freedesktop.Notifications
// on the session bus). Without a bus or a service nothing is shown and nothing reported.
class DesktopNotification {
public:
    void notify(const QString& text);

private:
    quint32 m_lastId = 0; // a new warning replaces the one before
};

} // namespace kewa::timer
