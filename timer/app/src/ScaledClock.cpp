/*
 * Gives the timer its notion of time, with a minute that lasts minuteMs real milliseconds. Elapsed
 * real time since a fixed origin is multiplied by 60 000 / minuteMs, so with 1 000 ms, 2 s real
 * becomes 120 000 ms. realMs turns clock waits back into real waits. When isWallClock holds, now
 * and scaled return real values.
 */
#include "kewa/timer/ScaledClock.h"

#include <cmath>
#include <ctime>

namespace kewa::timer {
namespace {

qint64 readMs(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

} // namespace

ScaledClock::ScaledClock(double minuteMs)
    : m_minuteMs(minuteMs), m_origin(QDateTime::currentDateTime()), m_originBootMs(readMs(CLOCK_BOOTTIME))
{
}

QDateTime ScaledClock::now() const
{
    if (isWallClock())
        return QDateTime::currentDateTime();
    return m_origin.addMSecs(scaled(readMs(CLOCK_BOOTTIME) - m_originBootMs));
}

qint64 ScaledClock::awakeMs() const
{
    return scaled(readMs(CLOCK_MONOTONIC));
}

qint64 ScaledClock::sinceBootMs() const
{
    return scaled(readMs(CLOCK_BOOTTIME));
}

qint64 ScaledClock::scaled(qint64 realMs) const
{
    if (isWallClock())
        return realMs;
    return qint64(std::llround(double(realMs) * 60000.0 / m_minuteMs));
}

qint64 ScaledClock::realMs(qint64 clockMs) const
{
    // Rounds up so that a wait never ends before its clock time: 1 clock ms at 1 000 ms per minute
    // gives 1 real ms.
    return qint64(std::ceil(double(clockMs) * m_minuteMs / 60000.0));
}

double ScaledClock::minuteFromEnvironment()
{
    bool ok = false;
    const int ms = qEnvironmentVariable("KEWA_MINUTE_MS").toInt(&ok);
    // A missing, non-integer or sub-1 value gives the normal 60 000 ms minute.
    return ok && ms >= 1 ? double(ms) : 60000.0;
}

} // namespace kewa::timer
