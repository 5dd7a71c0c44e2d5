#include "kewa/timer/ScaledClock.h"

#include <cmath>

namespace kewa::timer {

ScaledClock::ScaledClock(double minuteMs) : m_minuteMs(minuteMs), m_origin(QDateTime::currentDateTime())
{
    m_elapsed.start();
}

QDateTime ScaledClock::now() const
{
    if (isWallClock())
        return QDateTime::currentDateTime();
    return m_origin.addMSecs(qint64(std::llround(double(m_elapsed.elapsed()) * 60000.0 / m_minuteMs)));
}

qint64 ScaledClock::realMs(qint64 clockMs) const
{
    return qint64(std::ceil(double(clockMs) * m_minuteMs / 60000.0));
}

double ScaledClock::minuteFromEnvironment()
{
    bool ok = false;
    const int ms = qEnvironmentVariable("KEWA_MINUTE_MS").toInt(&ok);
    return ok && ms >= 1 ? double(ms) : 60000.0;
}

} // namespace kewa::timer
