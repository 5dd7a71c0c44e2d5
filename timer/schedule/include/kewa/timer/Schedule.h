#pragma once
#include "kewa/timer/TimerConfig.h"

#include <QDateTime>

#include <optional>
#include <vector>

// The resident timer's decisions. Everything here is a function of the configuration, the
// timer's state, the time and (where it matters) the idle time, so a simulated clock
// tests it; the program only carries the actions out and says when it woke.
namespace kewa::timer {

constexpr qint64 kMinuteMs = 60 * 1000;
constexpr int kSmartWorkMinutes = 45;   // continuous work before a smart-timing rest
constexpr int kSmartBreakMinutes = 4;   // no input this long restarts the count
constexpr int kRestThenWorkMinutes = 60; // the hour granted after the committed rest

struct TimerState {
    QDateTime started;                  // the timer's start: maxims count from it
    QDateTime reference;                // fixed schedules count from it
    bool smartTiming = false;           // smart timing in force
    std::optional<QDateTime> workSince; // smart timing: continuous work began; none while away
    bool restRunning = false;
    QDateTime warnedFor;                // the rest whose warning was given
    QDateTime restThenWorkUntil;        // no rest before it; invalid when not granted
    QDateTime nextTimedStart;           // invalid when not planned
    QDateTime lastTimedStart;
    QDateTime nextTimedStop;
    QDateTime nextShutdown;
    QDateTime nextMaxim;
    QDateTime nextIdleSample;
    bool idleShutdownDone = false;      // the idle limit was reached in this stretch
};

enum class Action {
    StartRest,
    Warn,
    ClearRestThenWork, // "xxhg" := false
    StartTimedProgram,
    StopTimedProgram,
    PowerOff,
    ShowMaxim,
};

// The fixed schedule's length in minutes for choices 1 to 6 (0 counts as 4, 9 without
// smart timing as the smart count); none for the choices bound to the clock (7, 8).
std::optional<int> intervalMinutes(qint32 choice);

// The next rest of the fixed schedules counted from `reference`: an interval later, on
// the next full hour, or at the next set minute of an hour, always after the reference.
QDateTime nextFixedRest(const TimerConfig& config, const QDateTime& reference);

// The next rest: none while one runs or while smart timing waits for work to begin.
std::optional<QDateTime> nextRest(const TimerConfig& config, const TimerState& state);

// When the warning for `rest` is due; none when no warning is wanted.
std::optional<QDateTime> warningTime(const TimerConfig& config, const QDateTime& rest);

// The state a timer starting at `now` begins with.
TimerState startState(const TimerConfig& config, const QDateTime& now);

// Answers the smart timing state of the configuration: 2 (asked for) is entered and
// becomes 1, 3 (leaving asked for) is left and becomes 0. Returns the value to write.
std::optional<qint32> answerSmartState(const TimerConfig& config, TimerState& state, const QDateTime& now);

// After the configuration was (re)read: plans the timed functions and maxims anew. A
// changed schedule starts its count at `now`.
void replan(const TimerConfig& config, TimerState& state, const QDateTime& now, bool scheduleChanged);

// Whether the idle time is wanted now (smart timing or the idle shutdown need it).
bool idleSampleDue(const TimerConfig& config, const TimerState& state, const QDateTime& now);

// Everything due at `now`, in the order to carry it out; `idleMs` when sampled for it.
std::vector<Action> step(const TimerConfig& config, TimerState& state, const QDateTime& now,
                         std::optional<qint64> idleMs = std::nullopt);

// A rest began (started by the timer or by anyone else) or ended. `committed` says that
// "xxhg" was true: the hour without a rest follows.
void restStarted(TimerState& state);
void restEnded(const TimerConfig& config, TimerState& state, const QDateTime& now, bool committed);

// The wall clock was set by `jumpMs` (negative: back). Counts of work keep their length;
// what the wall clock names (rests on the hour or at a set minute, the timed functions,
// the power-off) is planned anew from the new time. A planned stop of the timed program
// stays planned: one that was jumped over is due at once.
void clockJumped(const TimerConfig& config, TimerState& state, const QDateTime& now, qint64 jumpMs);

// The computer has just resumed after `suspendedMs` asleep. A suspend as long as a break
// (kSmartBreakMinutes) is one: the count starts again, as after a rest; a shorter one is
// not counted as work.
void resumed(const TimerConfig& config, TimerState& state, const QDateTime& now, qint64 suspendedMs);

// The earliest moment at which step() has something to do; invalid when nothing is planned.
QDateTime nextWake(const TimerConfig& config, const TimerState& state);

// Whole minutes from `now` (to the minute) to the next rest; a full smart count while
// smart timing waits for work.
qint32 minutesToNextRest(const TimerConfig& config, const TimerState& state, const QDateTime& now);

// The next moment a time of day comes, strictly after `after`.
QDateTime nextOccurrence(const QTime& time, const QDateTime& after);

} // namespace kewa::timer
