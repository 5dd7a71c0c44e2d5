/*
 * Drives the schedule functions over simulated time rather than a real clock. Each pass jumps to
 * whichever comes first, nextWake or the end of the running rest, and ends that rest first if it
 * is due. It then samples the idle time only when idleSampleDue asks for it. Finally it logs each
 * action step returns, and starting a rest also sets its end from restLength, which a later pass
 * handles.
 */
#include "Simulation.h"

namespace kewa::timer::testing {

QDateTime at(int hour, int minute, int second)
{
    return QDateTime(QDate(2026, 3, 2), QTime(hour, minute, second));
}

Simulation::IdleAt idleGap(const QDateTime& from, int minutes)
{
    const QDateTime to = from.addSecs(60 * minutes);
    return [from, to](const QDateTime& now) -> qint64 {
        // Inside the closed gap the result is the milliseconds since its start, so a gap from
        // 08:20 read at 08:23 gives 180000; outside the gap it is 0.
        return now >= from && now <= to ? from.msecsTo(now) : 0;
    };
}

Simulation::Simulation(TimerConfig c, const QDateTime& start, IdleAt idle)
    : config(std::move(c)), m_now(start), m_idle(std::move(idle))
{
    state = startState(config, start);
}

QStringList Simulation::runUntil(const QDateTime& end)
{
    // The guard caps the loop at 100000 passes.
    for (int guard = 0; guard < 100000; ++guard) {
        QDateTime wake = nextWake(config, state);
        if (m_restEnd.isValid() && (!wake.isValid() || m_restEnd < wake))
            wake = m_restEnd;
        if (!wake.isValid() || wake > end)
            break;
        // std::max keeps the simulated time from moving backwards when the wake lies before it.
        m_now = std::max(wake, m_now);
        if (m_restEnd.isValid() && m_now >= m_restEnd) {
            m_restEnd = QDateTime();
            restEnded(config, state, m_now, committedRest);
            // committedRest applies only to the rest that has just ended and is cleared
            // afterwards.
            committedRest = false;
            m_log.append(m_now.toString(QStringLiteral("hh:mm:ss ")) + QStringLiteral("RestEnded"));
        }
        std::optional<qint64> idle;
        if (idleSampleDue(config, state, m_now)) {
            idle = m_idle(m_now);
            ++idleSamples;
        }
        for (Action action : step(config, state, m_now, idle)) {
            // The array is indexed by the Action's integer value, so its order must follow the
            // enum's order.
            static const char* names[] = {"StartRest", "Warn", "ClearRestThenWork", "StartTimedProgram",
                                          "StopTimedProgram", "PowerOff", "ShowMaxim"};
            m_log.append(m_now.toString(QStringLiteral("hh:mm:ss ")) + QLatin1String(names[int(action)]));
            if (action == Action::StartRest) {
                restStarted(state);
                m_restEnd = m_now.addSecs(60 * config.restLength);
            }
        }
    }
    return m_log;
}

} // namespace kewa::timer::testing
