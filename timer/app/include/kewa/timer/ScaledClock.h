#pragma once
#include "kewa/timer/TimerClock.h"

#include <QDateTime>

namespace kewa::timer {

// Local time, running `60000 / minuteMs` times as fast as the wall clock from the moment
// it is made: a whole day of the schedule in a test of seconds. With a minute of 60000 ms
// it is the wall clock itself (and follows its changes). The steady counts run at the
// same pace.
class ScaledClock final : public TimerClock {
public:
    explicit ScaledClock(double minuteMs = 60000);
    QDateTime now() const override;
    qint64 awakeMs() const override;
    qint64 sinceBootMs() const override;
    // The real milliseconds that `clockMs` of this clock take, and the other way round.
    qint64 realMs(qint64 clockMs) const;
    qint64 clockMs(qint64 realMs) const { return scaled(realMs); }
    bool isWallClock() const { return m_minuteMs == 60000; }

    // KEWA_MINUTE_MS when set to a whole number of milliseconds from 1 on, else 60000.
    static double minuteFromEnvironment();

private:
    qint64 scaled(qint64 realMs) const;

    double m_minuteMs;
    QDateTime m_origin;
    qint64 m_originBootMs;
};

} // namespace kewa::timer
