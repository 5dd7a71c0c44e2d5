#pragma once
#include "kewa/platform/SystemClockSetter.h"

#include <QDBusConnection>

namespace kewa::platform {

// systemd's time service on the system bus (org.freedesktop.timedate1.SetTime) sets the
// clock, and polkit asks the user for the right where the session lacks it: the program
// itself holds no privilege. False when the service is missing, refuses (automatic time
// synchronisation on, the right not given) or gives no answer.
class TimedateClockSetter final : public SystemClockSetter {
public:
    explicit TimedateClockSetter(QDBusConnection bus = QDBusConnection::systemBus());
    bool setUtc(const QDateTime& utc) override;

private:
    QDBusConnection m_bus;
};

} // namespace kewa::platform
