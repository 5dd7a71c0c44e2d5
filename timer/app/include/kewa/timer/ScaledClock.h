#pragma once
#include "kewa/platform/Clock.h"

#include <QElapsedTimer>

namespace kewa::timer {

// Local time, running `60000 / minuteMs` times as fast as the wall clock from the moment
// it is made: a whole day of the schedule in a test of seconds. With a minute of 60000 ms
// it is the wall clock itself (and follows its changes).
class ScaledClock final : public platform::Clock {
public:
    explicit ScaledClock(double minuteMs = 60000);
    QDateTime now() const override;
    // The real milliseconds that `clockMs` of this clock take.
    qint64 realMs(qint64 clockMs) const;
    bool isWallClock() const { return m_minuteMs == 60000; }

    // KEWA_MINUTE_MS when set to a whole number of milliseconds from 1 on, else 60000.
    static double minuteFromEnvironment();

private:
    double m_minuteMs;
    QDateTime m_origin;
    QElapsedTimer m_elapsed;
};

} // namespace kewa::timer
