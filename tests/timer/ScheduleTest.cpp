// The timer's decisions over a simulated clock: tables of when rests, warnings, timed
// functions and maxims come.
#include "Simulation.h"

#include "kewa/timer/TimerTexts.h"

#include <gtest/gtest.h>

using namespace kewa::timer;
using namespace kewa::timer::testing;

namespace {

// Builds a config with only the interval choice and set minute given, and sets warningLead to 0 so
// the expected logs below hold no Warn entries unless a test sets a lead itself.
TimerConfig schedule(int choice, int setMinute = 0)
{
    TimerConfig config;
    config.intervalChoice = choice;
    config.setMinute = setMinute;
    config.warningLead = 0;
    return config;
}

// ---- each interval choice's next rest from a reference time -----------------------

struct NextRestRow {
    int choice;
    int setMinute;
    QDateTime reference;
    QDateTime expected;
};

class NextFixedRest : public ::testing::TestWithParam<NextRestRow> {};

TEST_P(NextFixedRest, FromTheReferenceTime)
{
    const NextRestRow& row = GetParam();
    EXPECT_EQ(nextFixedRest(schedule(row.choice, row.setMinute), row.reference), row.expected)
        << "choice " << row.choice;
}

// Each row traces one choice from 08:17:30. Choices 1 to 6 add 30, 45, 50, 60, 75 and 90 minutes
// to the reference, and 0 adds 60. Choice 7 goes to the next full hour strictly after the
// reference. Choice 8 goes to the set minute of this hour if that is still ahead, otherwise of the
// next hour, so minute 17 gives 09:17 because 08:17:00 is already past. The last row crosses
// midnight into the next date.
INSTANTIATE_TEST_SUITE_P(Choices, NextFixedRest, ::testing::Values(
    NextRestRow{1, 0, at(8, 17, 30), at(8, 47, 30)},
    NextRestRow{2, 0, at(8, 17, 30), at(9, 2, 30)},
    NextRestRow{3, 0, at(8, 17, 30), at(9, 7, 30)},
    NextRestRow{4, 0, at(8, 17, 30), at(9, 17, 30)},
    NextRestRow{5, 0, at(8, 17, 30), at(9, 32, 30)},
    NextRestRow{6, 0, at(8, 17, 30), at(9, 47, 30)},
    NextRestRow{0, 0, at(8, 17, 30), at(9, 17, 30)},   // none chosen yet counts as 60 minutes
    NextRestRow{7, 0, at(8, 17, 30), at(9, 0)},        // on the hour
    NextRestRow{7, 0, at(9, 0), at(10, 0)},            // never at the reference itself
    NextRestRow{8, 40, at(8, 17, 30), at(8, 40)},      // the set minute of this hour
    NextRestRow{8, 10, at(8, 17, 30), at(9, 10)},      // ... or of the next
    NextRestRow{8, 17, at(8, 17, 30), at(9, 17)},
    NextRestRow{7, 0, at(23, 30), QDateTime(QDate(2026, 3, 3), QTime(0, 0))}));

// Set minute 25 from 08:00 gives rests at 08:25, 09:25 and 10:25. The log shows each one lasting
// the default three minutes.
TEST(Schedule, ChoiceEightRestsEveryHourAtTheSetMinute)
{
    Simulation run(schedule(8, 25), at(8, 0));
    EXPECT_EQ(run.runUntil(at(11, 0)),
              QStringList({"08:25:00 StartRest", "08:28:00 RestEnded", "09:25:00 StartRest", "09:28:00 RestEnded",
                           "10:25:00 StartRest", "10:28:00 RestEnded"}));
}

// The count restarts at each rest's end: 08:00 + 30 gives 08:30, the rest ends at 08:35, and 08:35
// + 30 gives 09:05 rather than 09:00.
TEST(Schedule, AFixedIntervalCountsFromTheEndOfEachRest)
{
    TimerConfig config = schedule(1);
    config.restLength = 5;
    Simulation run(config, at(8, 0));
    EXPECT_EQ(run.runUntil(at(9, 20)),
              QStringList({"08:30:00 StartRest", "08:35:00 RestEnded", "09:05:00 StartRest", "09:10:00 RestEnded"}));
    EXPECT_EQ(run.idleSamples, 0); // a fixed schedule never asks for the idle time
}

// ---- the warning lead ---------------------------------------------------------------

class WarningLead : public ::testing::TestWithParam<int> {};

// Choice 4 from 08:00 puts the rest at 09:00, so a lead of n minutes warns at 09:00 minus n. For
// example, 5 gives "08:55:00 Warn".
TEST_P(WarningLead, ComesThatManyMinutesBeforeTheRest)
{
    TimerConfig config = schedule(4);
    config.warningLead = GetParam();
    Simulation run(config, at(8, 0));
    // The expected time is formatted as "hh:mm:ss", the same format Simulation writes its log
    // lines in, so the strings compare directly.
    const QString warning = at(9, 0).addSecs(-60 * GetParam()).toString(QStringLiteral("hh:mm:ss"));
    EXPECT_EQ(run.runUntil(at(9, 1)), QStringList({warning + " Warn", "09:00:00 StartRest"}));
}

INSTANTIATE_TEST_SUITE_P(Minutes, WarningLead, ::testing::Values(2, 3, 4, 5, 6));

// The warning would fall at 07:45, before the 08:00 start. It comes at the start instead, and only
// once, then the rest follows at 08:30.
TEST(Schedule, ALeadLongerThanTheIntervalWarnsAtOnceAndOnce)
{
    TimerConfig config = schedule(1);
    config.warningLead = 45;
    Simulation run(config, at(8, 0));
    EXPECT_EQ(run.runUntil(at(8, 31)), QStringList({"08:00:00 Warn", "08:30:00 StartRest"}));
}

TEST(Schedule, WarningText)
{
    TimerConfig config;
    config.warningLead = 2;
    config.restLength = 5;
    // The text depends on both warningLead and restLength, so the expected string holds only for
    // lead 2 and rest 5.
    EXPECT_EQ(warningText(config), QStringLiteral("二分钟后休息五分钟,请保存好您的工作"));
}

// ---- smart timing -----------------------------------------------------------------

struct SmartRow {
    const char* name;
    QDateTime gapFrom;
    int gapMinutes;
    QString restAt;
};

class SmartTiming : public ::testing::TestWithParam<SmartRow> {};

// With choice 9 and smartState 1 the rest comes 45 minutes after the count starts, so with no gap
// it is 08:45. A 3-minute gap leaves the count alone. A 4-minute gap from 08:20 ends at 08:24; the
// return is seen at 08:25 and 08:25 + 45 gives 09:10. From 08:21:30 the same gap gives 09:11:30.
TEST_P(SmartTiming, FourMinutesWithoutInputRestartTheCount)
{
    const SmartRow& row = GetParam();
    TimerConfig config = schedule(9);
    config.smartState = 1;
    // idleGap reports the milliseconds since the gap began while inside it, and 0 at any other
    // time.
    Simulation run(config, at(8, 0), idleGap(row.gapFrom, row.gapMinutes));
    const QStringList log = run.runUntil(at(9, 30));
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.first(), row.restAt + " StartRest") << row.name;
    // Busy hands are looked at once per four minutes, not every second.
    EXPECT_LT(run.idleSamples, 30) << row.name;
}

INSTANTIATE_TEST_SUITE_P(Gaps, SmartTiming, ::testing::Values(
    SmartRow{"3 minutes", at(8, 20), 3, "08:45:00"},
    SmartRow{"3 minutes between samples", at(8, 21), 3, "08:45:00"},
    SmartRow{"4 minutes", at(8, 20), 4, "09:10:00"},            // return seen within a minute
    SmartRow{"4 minutes between samples", at(8, 21, 30), 4, "09:11:30"},
    SmartRow{"no gap", at(12, 0), 0, "08:45:00"}));

// For each stored value the row gives what answerSmartState returns to write back (nullopt means
// nothing is written) and whether smart timing is then in force: 2 writes 1 and is on, 3 writes 0
// and is off, 1 and 0 write nothing.
TEST(Schedule, SmartTimingAnswersTheRequests)
{
    struct Row {
        qint32 stored;
        std::optional<qint32> written;
        bool inForce;
    };
    for (const Row& row : {Row{2, 1, true}, Row{3, 0, false}, Row{1, std::nullopt, true}, Row{0, std::nullopt, false}}) {
        TimerConfig config = schedule(4);
        // The state is built before smartState is set on the config, so the in-force flag the row
        // checks comes from answerSmartState alone.
        TimerState state = startState(config, at(8, 0));
        config.smartState = row.stored;
        EXPECT_EQ(answerSmartState(config, state, at(8, 10)), row.written) << "znzt " << row.stored;
        EXPECT_EQ(state.smartTiming, row.inForce) << "znzt " << row.stored;
    }
}

TEST(Schedule, EnteringSmartTimingStartsTheCountThen)
{
    TimerConfig config = schedule(4);
    Simulation run(config, at(8, 0));
    run.config.smartState = 2;
    // Entering at 08:30 starts the count then: 08:30 + 45 gives 09:15, not choice 4's 09:00. At
    // 08:40 the tooltip reports 10 minutes worked and a rest at 45.
    answerSmartState(run.config, run.state, at(8, 30));
    EXPECT_EQ(nextRest(run.config, run.state), at(9, 15));
    EXPECT_EQ(tooltipText(run.config, run.state, at(8, 40)), QStringLiteral("智能计时: 已连续工作10分钟,45分钟时休息"));
}

// ---- rest-then-work ------------------------------------------------------------------

struct RestThenWorkRow {
    int choice;
    QStringList log;
};

class RestThenWork : public ::testing::TestWithParam<RestThenWorkRow> {};

TEST_P(RestThenWork, AnHourWithoutARestAfterTheCommittedOne)
{
    // restStarted followed by restEnded with committed true stands for a rest begun outside the
    // simulation and ended at 08:10.
    Simulation run(schedule(GetParam().choice), at(8, 0));
    // The settings program starts the committed rest at 08:07; it ends at 08:10.
    restStarted(run.state);
    restEnded(run.config, run.state, at(8, 10), true);
    // ClearRestThenWork comes one hour after the 08:10 end. Choices 1 and 7 then rest at once,
    // choice 1's next rest is 09:13 + 30 = 09:43, and choice 6 rests at 09:40, 90 minutes after
    // 08:10.
    EXPECT_EQ(run.runUntil(at(9, 59)), GetParam().log);
}

INSTANTIATE_TEST_SUITE_P(Choices, RestThenWork, ::testing::Values(
    RestThenWorkRow{1, {"09:10:00 ClearRestThenWork", "09:10:00 StartRest", "09:13:00 RestEnded",
                        "09:43:00 StartRest", "09:46:00 RestEnded"}},
    RestThenWorkRow{6, {"09:10:00 ClearRestThenWork", "09:40:00 StartRest", "09:43:00 RestEnded"}},
    RestThenWorkRow{7, {"09:10:00 ClearRestThenWork", "09:10:00 StartRest", "09:13:00 RestEnded"}}));

TEST(Schedule, ARestDueWhileAnotherRunsCountsFromItsEnd)
{
    Simulation run(schedule(4), at(8, 0));
    restStarted(run.state); // started by someone else at 08:58
    // The 09:00 rest is not started while the outside rest still runs, so nothing is logged.
    EXPECT_EQ(run.runUntil(at(9, 5)), QStringList());
    restEnded(run.config, run.state, at(9, 2), false);
    // Ending that rest at 09:02 moves the next 60-minute rest to 10:02.
    EXPECT_EQ(nextRest(run.config, run.state), at(10, 2));
}

// ---- timed program start and stop, shutdown ---------------------------------------------

struct TimedRow {
    QTime start;
    QTime stop;
    QDateTime from;
    QStringList log;
};

class TimedProgram : public ::testing::TestWithParam<TimedRow> {};

TEST_P(TimedProgram, StartsAndStopsTheNextDayWhenTheStopIsNotLater)
{
    TimerConfig config = schedule(4);
    config.restLength = 0;
    config.intervalChoice = 7;
    config.timedProgramArmed = true;
    config.timedProgram = QStringLiteral("/usr/bin/true");
    config.timedStart = GetParam().start;
    config.timedStop = GetParam().stop;
    Simulation run(config, GetParam().from);
    // The run ends 11 hours into the following day, so each row sees the rest of the first day and
    // most of the next. The log is then filtered down to its timed-program entries.
    QStringList log = run.runUntil(GetParam().from.addDays(1).addSecs(3600 * 11));
    log = log.filter(QStringLiteral("Timed"));
    EXPECT_EQ(log, GetParam().log);
}

// When the stop is earlier than or equal to the start, it falls on the next day. With start and
// stop both at 10:00, that gives a start, the next day's stop, and then that day's start again.
INSTANTIATE_TEST_SUITE_P(Times, TimedProgram, ::testing::Values(
    TimedRow{QTime(9, 0), QTime(17, 0), at(8, 0),
             {"09:00:00 StartTimedProgram", "17:00:00 StopTimedProgram", "09:00:00 StartTimedProgram",
              "17:00:00 StopTimedProgram"}},
    TimedRow{QTime(22, 0), QTime(8, 0), at(21, 0),
             {"22:00:00 StartTimedProgram", "08:00:00 StopTimedProgram", "22:00:00 StartTimedProgram",
              "08:00:00 StopTimedProgram"}},
    TimedRow{QTime(10, 0), QTime(10, 0), at(9, 0), {"10:00:00 StartTimedProgram", "10:00:00 StopTimedProgram",
                                                    "10:00:00 StartTimedProgram"}},
    // Started after the start time: the next day's start.
    TimedRow{QTime(9, 0), QTime(17, 0), at(12, 0), {"09:00:00 StartTimedProgram", "17:00:00 StopTimedProgram"}}));

TEST(Schedule, ShutdownAtATimeComesAtItsNextOccurrence)
{
    TimerConfig config = schedule(7);
    config.shutdownMode = 1;
    config.shutdownTime = QTime(23, 30);
    // From 22:00 the 23:30 time is still ahead, so one PowerOff comes. The separate state started
    // at 23:40 puts nextShutdown on the following day's 23:30, so none comes before 23:59.
    Simulation early(config, at(22, 0));
    EXPECT_EQ(early.runUntil(at(23, 59)).filter("PowerOff"), QStringList({"23:30:00 PowerOff"}));
    Simulation late(config, at(23, 40));
    const QDateTime start = at(23, 40);
    TimerState state = startState(config, start);
    EXPECT_EQ(state.nextShutdown, QDateTime(QDate(2026, 3, 3), QTime(23, 30)));
    EXPECT_EQ(late.runUntil(at(23, 59)).filter("PowerOff"), QStringList());
}

TEST(Schedule, ShutdownAfterIdleMinutes)
{
    TimerConfig config = schedule(7);
    config.shutdownMode = 2;
    config.idleShutdownMinutes = 20;
    // The input gap starts at 08:10:30 and lasts 60 minutes. Power goes off after 20 idle minutes,
    // at 08:30:30, with fewer than 10 idle samples taken along the way.
    Simulation run(config, at(8, 0), idleGap(at(8, 10, 30), 60));
    EXPECT_EQ(run.runUntil(at(8, 50)).filter("PowerOff").value(0), QStringLiteral("08:30:30 PowerOff"));
    EXPECT_LT(run.idleSamples, 10);
}

TEST(Schedule, NoShutdownDuringARest)
{
    TimerConfig config = schedule(7);
    config.shutdownMode = 1;
    config.shutdownTime = QTime(9, 1);
    config.restLength = 3;
    // The 09:01 shutdown time falls inside the 09:00 to 09:03 rest, so PowerOff waits for the rest
    // to end at 09:03.
    Simulation run(config, at(8, 30));
    EXPECT_EQ(run.runUntil(at(9, 10)),
              QStringList({"09:00:00 StartRest", "09:03:00 RestEnded", "09:03:00 PowerOff"}));
}

// ---- daily maxims ---------------------------------------------------------------------

TEST(Schedule, MaximsOnceADayOneHourAfterTheStartOrEveryHour)
{
    TimerConfig config = schedule(7);
    config.restLength = 0;
    config.maximsOn = true;
    config.maximHourly = false;
    // The daily maxim comes once, one hour after the 08:20 start. The hourly one repeats each hour
    // after that, and with maxims off there is none.
    Simulation daily(config, at(8, 20));
    EXPECT_EQ(daily.runUntil(at(23, 0)).filter("Maxim"), QStringList({"09:20:00 ShowMaxim"}));

    config.maximHourly = true;
    Simulation hourly(config, at(8, 20));
    EXPECT_EQ(hourly.runUntil(at(12, 0)).filter("Maxim"),
              QStringList({"09:20:00 ShowMaxim", "10:20:00 ShowMaxim", "11:20:00 ShowMaxim"}));

    config.maximsOn = false;
    Simulation off(config, at(8, 20));
    EXPECT_EQ(off.runUntil(at(12, 0)).filter("Maxim"), QStringList());
}

// ---- what the usage page and the tray show -----------------------------------------------

TEST(Schedule, MinutesToTheNextRestAndTheTooltip)
{
    TimerConfig config = schedule(5);
    // Choice 5 is 75 minutes, so the rest is due at 09:15:40. From 09:00:10 that leaves 15 minutes
    // 30 seconds, counted as 15, and the tooltip shows only hours and minutes.
    const TimerState state = startState(config, at(8, 0, 40));
    EXPECT_EQ(minutesToNextRest(config, state, at(8, 0, 40)), 75);
    EXPECT_EQ(minutesToNextRest(config, state, at(9, 0, 10)), 15);
    EXPECT_EQ(tooltipText(config, state, at(8, 30)), QStringLiteral("下次休息 09:15"));
}

} // namespace
