#pragma once
#include "kewa/timer/Schedule.h"

#include <QStringList>

#include <functional>
#include <ostream>

// Readable failures.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace kewa::timer::testing {

// Runs the schedule over a simulated clock the way the program does: it wakes at
// nextWake(), samples the idle time only when asked for, carries rests out (each lasting
// the configured length) and logs every action as "hh:mm:ss Action".
class Simulation {
public:
    using IdleAt = std::function<qint64(const QDateTime&)>; // ms without input at a moment

    Simulation(TimerConfig config, const QDateTime& start, IdleAt idle = [](const QDateTime&) { return 0; });

    // Runs until `end`; returns the log of actions so far.
    QStringList runUntil(const QDateTime& end);

    TimerConfig config;
    TimerState state;
    int idleSamples = 0;
    bool committedRest = false; // "xxhg" true when the next rest ends

private:
    QDateTime m_now;
    QDateTime m_restEnd;
    IdleAt m_idle;
    QStringList m_log;
};

// 2026-03-02 (a Monday) at the given time.
QDateTime at(int hour, int minute, int second = 0);

// Input all the time except in the gap [from, from + minutes], when there is none.
Simulation::IdleAt idleGap(const QDateTime& from, int minutes);

} // namespace kewa::timer::testing
