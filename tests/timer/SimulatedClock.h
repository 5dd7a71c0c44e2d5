#pragma once
#include "kewa/timer/TimerClock.h"

namespace kewa::timer::testing {

// The timer's clock in a test: the wall clock and the two steady counts move together,
// unless the test sets the wall clock or suspends the computer.
class SimulatedClock final : public TimerClock {
public:
    explicit SimulatedClock(QDateTime now) : m_now(std::move(now)) {}
    QDateTime now() const override { return m_now; }
    qint64 awakeMs() const override { return m_awakeMs; }
    qint64 sinceBootMs() const override { return m_bootMs; }

    void advance(int seconds)
    {
        m_now = m_now.addSecs(seconds);
        m_awakeMs += seconds * 1000LL;
        m_bootMs += seconds * 1000LL;
    }
    // Someone sets the wall clock; no time passes.
    void setWallBy(int seconds) { m_now = m_now.addSecs(seconds); }
    // Asleep: the wall clock and the count since boot go on, the awake count stands.
    void suspend(int seconds)
    {
        m_now = m_now.addSecs(seconds);
        m_bootMs += seconds * 1000LL;
    }

private:
    QDateTime m_now;
    qint64 m_awakeMs = 3600 * 1000;
    qint64 m_bootMs = 3600 * 1000;
};

} // namespace kewa::timer::testing
