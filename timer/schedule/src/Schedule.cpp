/*
 * The timer's scheduling logic: the public functions work only on the configuration, a TimerState
 * and the times passed in, and either answer a question or update the state. step() takes an
 * optional idle sample, reports what is due in the order to carry it out, and moves each planned
 * moment on so it fires once. nextWake() tells the caller when step() next has work. replan()
 * follows each configuration read, and restStarted, restEnded, clockJumped and resumed bring the
 * state in line with outside events. An invalid QDateTime means "not planned" throughout.
 */
#include "kewa/timer/Schedule.h"

#include <algorithm>

namespace kewa::timer {
namespace {

QDateTime minutesAfter(const QDateTime& moment, qint64 minutes)
{
    return moment.addMSecs(minutes * kMinuteMs);
}

// Drops seconds and milliseconds so minute counts compare whole minutes.
QDateTime toTheMinute(const QDateTime& moment)
{
    const QTime t = moment.time();
    return QDateTime(moment.date(), QTime(t.hour(), t.minute()));
}

// An invalid moment is never due; a moment equal to now is.
bool due(const QDateTime& moment, const QDateTime& now)
{
    return moment.isValid() && moment <= now;
}

// Invalid candidates are skipped, so the result stays invalid only if every candidate was.
void keepEarliest(QDateTime& earliest, const QDateTime& candidate)
{
    if (candidate.isValid() && (!earliest.isValid() || candidate < earliest))
        earliest = candidate;
}

// State 2 (asked for) already counts as on, and 3 (being left) already counts as off.
bool smartWanted(const TimerConfig& config)
{
    return config.smartState == 1 || config.smartState == 2;
}

bool idleShutdownArmed(const TimerConfig& config)
{
    return config.shutdownMode == 2 && config.idleShutdownMinutes && *config.idleShutdownMinutes > 0;
}

// No idle samples are taken while a rest runs.
bool needsIdle(const TimerConfig& config, const TimerState& state)
{
    return !state.restRunning && (state.smartTiming || idleShutdownArmed(config));
}

// The next sample comes when the shortest idle limit still ahead could first be reached,
// so a gap of exactly that length is never missed and busy hands cost one sample per limit.
qint64 msToNextSample(const TimerConfig& config, const TimerState& state, qint64 idleMs)
{
    // -1 means that no limit has offered a wait yet.
    qint64 wait = -1;
    const auto consider = [&](qint64 ms) {
        if (ms > 0 && (wait < 0 || ms < wait))
            wait = ms;
    };
    if (state.smartTiming) {
        if (state.workSince)
            consider(kSmartBreakMinutes * kMinuteMs - idleMs);
        else
            consider(kMinuteMs); // away: look once a minute for the return
    }
    if (idleShutdownArmed(config)) {
        // Once reached, the limit can be reached again only by a new stretch without input.
        const qint64 limit = qint64(*config.idleShutdownMinutes) * kMinuteMs;
        // Example: a 30-minute limit with 10 minutes idle waits 20 minutes; at 30 or more, it
        // waits a full 30.
        consider(idleMs < limit ? limit - idleMs : limit);
    }
    if (wait < 0)
        wait = kMinuteMs;
    // The one-second floor keeps samples from coming faster than once a second.
    return std::max<qint64>(wait, 1000);
}

QDateTime stopAfter(const TimerConfig& config, const QDateTime& start)
{
    // A stop at or before the start time, or with no start time, falls on the day after the start;
    // for example, a start at 22:00 and a stop at 06:00 stop the next morning.
    if (!config.timedStop || !start.isValid())
        return {};
    QDateTime stop(start.date(), *config.timedStop);
    if (!config.timedStart || *config.timedStop <= *config.timedStart)
        stop = stop.addDays(1);
    return stop;
}

QDateTime firstMaximAfter(const TimerConfig& config, const TimerState& state, const QDateTime& now)
{
    if (!config.maximsOn || !state.started.isValid())
        return {};
    const qint64 period = config.maximHourly ? 60 * kMinuteMs : 24 * 60 * kMinuteMs;
    const QDateTime first = minutesAfter(state.started, 60);
    if (first > now)
        return first;
    // Example: started at 09:10, hourly, now 11:30: the first maxim is at 10:10, 80 minutes ago,
    // so periods is 2 and the result is 12:10, always strictly after now.
    const qint64 periods = first.msecsTo(now) / period + 1;
    return first.addMSecs(periods * period);
}

// Moves every moment that ends a count of working time, so the count keeps its length.
void shiftCounts(TimerState& state, qint64 ms)
{
    // Moments named by the wall clock (the timed start and stop, the shutdown and the maxim) are
    // not shifted here.
    for (QDateTime* moment : {&state.started, &state.reference, &state.warnedFor, &state.restThenWorkUntil,
                              &state.nextIdleSample, &state.lastTimedStart}) {
        if (moment->isValid())
            *moment = moment->addMSecs(ms);
    }
    if (state.workSince)
        state.workSince = state.workSince->addMSecs(ms);
}

} // namespace

// Unknown choices fall back to 60 minutes; 9 gives the smart count as a fixed interval.
std::optional<int> intervalMinutes(qint32 choice)
{
    switch (choice) {
    case 1: return 30;
    case 2: return 45;
    case 3: return 50;
    case 0: // none chosen yet: shown and written as 4
    case 4: return 60;
    case 5: return 75;
    case 6: return 90;
    case 7:
    case 8: return std::nullopt;
    case 9: return kSmartWorkMinutes;
    default: return 60;
    }
}

QDateTime nextFixedRest(const TimerConfig& config, const QDateTime& reference)
{
    if (const std::optional<int> minutes = intervalMinutes(config.intervalChoice))
        return minutesAfter(reference, *minutes);
    // Example: reference 14:20 gives 15:00 for choice 7, and 14:30 for choice 8 with minute 30. A
    // reference of exactly 14:30 moves to 15:30, because the rest must come after it.
    const int minute = config.intervalChoice == 8 ? std::clamp(config.setMinute, 0, 59) : 0;
    QDateTime rest(reference.date(), QTime(reference.time().hour(), minute));
    if (rest <= reference)
        rest = rest.addSecs(3600);
    return rest;
}

std::optional<QDateTime> nextRest(const TimerConfig& config, const TimerState& state)
{
    if (state.restRunning)
        return std::nullopt;
    QDateTime rest;
    if (state.smartTiming) {
        if (!state.workSince)
            return std::nullopt;
        rest = minutesAfter(*state.workSince, kSmartWorkMinutes);
    } else {
        rest = nextFixedRest(config, state.reference);
    }
    // A granted rest-free hour moves the rest to its end at the earliest.
    if (state.restThenWorkUntil.isValid())
        rest = std::max(rest, state.restThenWorkUntil);
    return rest;
}

std::optional<QDateTime> warningTime(const TimerConfig& config, const QDateTime& rest)
{
    if (config.warningLead <= 0 || !rest.isValid())
        return std::nullopt;
    // The lead is capped at 60 minutes: a rest at 14:30 with lead 2 is warned at 14:28.
    return minutesAfter(rest, -qint64(std::min(config.warningLead, 60)));
}

TimerState startState(const TimerConfig& config, const QDateTime& now)
{
    TimerState state;
    state.started = now;
    state.reference = now;
    state.smartTiming = smartWanted(config);
    // Set even without smart timing, so a later switch to smart timing has a count to start from.
    state.workSince = now;
    replan(config, state, now, false);
    return state;
}

std::optional<qint32> answerSmartState(const TimerConfig& config, TimerState& state, const QDateTime& now)
{
    const bool wanted = smartWanted(config);
    if (wanted && !state.smartTiming) {
        state.workSince = now; // the count starts when smart timing does
        state.nextIdleSample = minutesAfter(now, kSmartBreakMinutes);
    }
    // Leaving smart timing restarts the fixed count from now.
    if (!wanted && state.smartTiming)
        state.reference = now;
    state.smartTiming = wanted;
    // The returned value is written back so the request is answered once; states 0 and 1 need no
    // write.
    if (config.smartState == 2)
        return 1;
    if (config.smartState == 3)
        return 0;
    return std::nullopt;
}

void replan(const TimerConfig& config, TimerState& state, const QDateTime& now, bool scheduleChanged)
{
    if (scheduleChanged) {
        state.reference = now;
        // A changed schedule restarts a running smart count but leaves the away state (no
        // workSince) as it is.
        if (state.smartTiming && state.workSince)
            state.workSince = now;
    }
    const bool timed = config.timedProgramArmed && !config.timedProgram.isEmpty() && config.timedStart
                       && config.timedStop;
    // A program that was started is stopped even when the timed start is switched off
    // meanwhile (the settings program does so once the start time has passed); a new
    // stop time is taken while the timed start stays on.
    if (timed && state.nextTimedStop.isValid())
        state.nextTimedStop = stopAfter(config, state.lastTimedStart);
    // While it runs it is not started again (the clock may have been set back); a start
    // at the moment of the stop follows it.
    const QDateTime startAfter =
        state.nextTimedStop.isValid() ? std::max(now, state.nextTimedStop.addMSecs(-1)) : now;
    // The -1 ms lets a start at exactly the stop moment be planned for that moment, since
    // nextOccurrence wants a time strictly after: a stop at 08:00 and a start at 08:00 give a
    // start at that same 08:00.
    state.nextTimedStart = timed ? nextOccurrence(*config.timedStart, startAfter) : QDateTime();
    state.nextShutdown = config.shutdownMode == 1 && config.shutdownTime ? nextOccurrence(*config.shutdownTime, now)
                                                                         : QDateTime();
    state.nextMaxim = firstMaximAfter(config, state, now);
    // A sample planned in the past is pulled to now, so it is due at once.
    if (!state.nextIdleSample.isValid() || state.nextIdleSample < now)
        state.nextIdleSample = now;
}

bool idleSampleDue(const TimerConfig& config, const TimerState& state, const QDateTime& now)
{
    return needsIdle(config, state) && due(state.nextIdleSample, now);
}

std::vector<Action> step(const TimerConfig& config, TimerState& state, const QDateTime& now,
                         std::optional<qint64> idleMs)
{
    std::vector<Action> actions;
    if (idleMs && needsIdle(config, state)) {
        // A negative idle time counts as none.
        const qint64 idle = std::max<qint64>(*idleMs, 0);
        if (state.smartTiming) {
            if (idle >= kSmartBreakMinutes * kMinuteMs)
                state.workSince.reset();
            else if (!state.workSince)
                state.workSince = now.addMSecs(-idle); // back at work since the last input
        }
        state.nextIdleSample = now.addMSecs(msToNextSample(config, state, idle));
        if (idleShutdownArmed(config)) {
            const bool reached = idle >= qint64(*config.idleShutdownMinutes) * kMinuteMs;
            if (reached && !state.idleShutdownDone)
                actions.push_back(Action::PowerOff);
            // The flag stays set while the limit stays reached, so one stretch without input
            // powers off once; a sample showing fresh input clears it.
            state.idleShutdownDone = reached;
        }
    }
    if (due(state.restThenWorkUntil, now)) {
        state.restThenWorkUntil = QDateTime();
        actions.push_back(Action::ClearRestThenWork);
    }
    if (const std::optional<QDateTime> rest = nextRest(config, state)) {
        const std::optional<QDateTime> warning = warningTime(config, *rest);
        // A due rest wins over its warning, and warnedFor lets each rest be warned once.
        if (due(*rest, now)) {
            actions.push_back(Action::StartRest);
        } else if (warning && due(*warning, now) && state.warnedFor != *rest) {
            state.warnedFor = *rest;
            actions.push_back(Action::Warn);
        }
    }
    // A stop due with the next start ends the earlier run first.
    if (due(state.nextTimedStop, now)) {
        state.nextTimedStop = QDateTime();
        actions.push_back(Action::StopTimedProgram);
    }
    if (due(state.nextTimedStart, now)) {
        state.lastTimedStart = state.nextTimedStart;
        state.nextTimedStop = stopAfter(config, state.lastTimedStart);
        // The next start is the same time on the following day.
        state.nextTimedStart = state.nextTimedStart.addDays(1);
        actions.push_back(Action::StartTimedProgram);
    }
    // Neither a maxim nor a power-off comes over a rest: both wait for its end.
    if (!state.restRunning && due(state.nextMaxim, now)) {
        state.nextMaxim = firstMaximAfter(config, state, now);
        actions.push_back(Action::ShowMaxim);
    }
    if (!state.restRunning && due(state.nextShutdown, now)) {
        state.nextShutdown = state.nextShutdown.addDays(1);
        // Skipped when the idle limit already asked for a power-off in this step.
        if (std::find(actions.begin(), actions.end(), Action::PowerOff) == actions.end())
            actions.push_back(Action::PowerOff);
    }
    if (state.restRunning)
        std::erase(actions, Action::PowerOff);
    return actions;
}

void restStarted(TimerState& state)
{
    state.restRunning = true;
}

void restEnded(const TimerConfig& config, TimerState& state, const QDateTime& now, bool committed)
{
    state.restRunning = false;
    // The fixed count starts again at the rest's end.
    state.reference = now;
    if (state.smartTiming)
        state.workSince = now;
    if (committed)
        state.restThenWorkUntil = minutesAfter(now, kRestThenWorkMinutes);
    if (needsIdle(config, state))
        state.nextIdleSample = now;
}

QDateTime nextWake(const TimerConfig& config, const TimerState& state)
{
    QDateTime earliest;
    if (const std::optional<QDateTime> rest = nextRest(config, state)) {
        keepEarliest(earliest, *rest);
        const std::optional<QDateTime> warning = warningTime(config, *rest);
        // Once a rest has been warned for, its past warning time no longer counts as a wake.
        if (warning && state.warnedFor != *rest)
            keepEarliest(earliest, *warning);
    }
    keepEarliest(earliest, state.restThenWorkUntil);
    keepEarliest(earliest, state.nextTimedStart);
    keepEarliest(earliest, state.nextTimedStop);
    // Matches step(): neither the shutdown nor a maxim acts during a rest.
    if (!state.restRunning) {
        keepEarliest(earliest, state.nextShutdown);
        keepEarliest(earliest, state.nextMaxim);
    }
    if (needsIdle(config, state))
        keepEarliest(earliest, state.nextIdleSample);
    return earliest;
}

void clockJumped(const TimerConfig& config, TimerState& state, const QDateTime& now, qint64 jumpMs)
{
    shiftCounts(state, jumpMs);
    const QDateTime stop = state.nextTimedStop;
    // replan() plans the wall-clock moments anew; the stop saved above then replaces its
    // recomputed value. When the clock was set back, the stop comes at the next occurrence of its
    // time of day; when it was set forward, it keeps its moment and may be due at once.
    replan(config, state, now, false);
    if (stop.isValid())
        state.nextTimedStop = jumpMs < 0 ? nextOccurrence(stop.time(), now) : stop;
}

void resumed(const TimerConfig& config, TimerState& state, const QDateTime& now, qint64 suspendedMs)
{
    if (state.restRunning || suspendedMs <= 0)
        return;
    // A short sleep moves the counts later by its length: a 2-minute sleep ends a smart count 2
    // minutes later, so the sleep is not counted as work.
    if (suspendedMs < kSmartBreakMinutes * kMinuteMs) {
        shiftCounts(state, suspendedMs);
        return;
    }
    // A sleep as long as a break restarts both counts from now, as a rest's end does.
    state.reference = now;
    if (state.smartTiming)
        state.workSince = now;
    if (needsIdle(config, state))
        state.nextIdleSample = now;
}

qint32 minutesToNextRest(const TimerConfig& config, const TimerState& state, const QDateTime& now)
{
    const std::optional<QDateTime> rest = nextRest(config, state);
    // With no rest planned the answer is 0 during a rest, and otherwise a full smart count (smart
    // timing waiting for work).
    if (!rest)
        return state.restRunning ? 0 : kSmartWorkMinutes;
    // Example: now 14:27:50 and a rest at 14:30:10 become 14:27 and 14:30, giving 3 minutes.
    const qint64 ms = toTheMinute(now).msecsTo(toTheMinute(*rest));
    return qint32(std::max<qint64>(ms / kMinuteMs, 0));
}

QDateTime nextOccurrence(const QTime& time, const QDateTime& after)
{
    QDateTime moment(after.date(), time);
    // A time equal to `after` moves to the next day.
    if (moment <= after)
        moment = moment.addDays(1);
    return moment;
}

} // namespace kewa::timer
