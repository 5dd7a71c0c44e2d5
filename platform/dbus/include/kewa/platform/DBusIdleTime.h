#pragma once
#include "kewa/platform/IdleTime.h"

#include <QString>

namespace kewa::platform {

// The desktop's idle time, asked over the session bus: one method that answers the
// milliseconds since the last input. None when the bus, the service or a number is
// missing. The call waits at most half a second.
class DBusIdleTime final : public IdleTime {
public:
    struct Method {
        QString service;
        QString path;
        QString interface;
        QString name;
    };

    explicit DBusIdleTime(Method method) : m_method(std::move(method)) {}

    // GNOME's: org.gnome.Mutter.IdleMonitor.GetIdletime.
    static Method mutterIdleMonitor();
    // org.freedesktop.ScreenSaver.GetSessionIdleTime, read in milliseconds as KDE answers it.
    static Method freedesktopScreenSaver();

    const Method& method() const { return m_method; }
    std::optional<qint64> idleMilliseconds() override;

private:
    Method m_method;
};

} // namespace kewa::platform
