// The resident timer on a real store with doubles for the clock, the idle time, the
// power-off and program starts: what it records, starts and switches off.
#include "TimerFixture.h"

#include "kewa/settings/IniFile.h"
#include "kewa/store/DateTime.h"
#include "kewa/testing/MaximFiles.h"
#include "kewa/timer/InstanceLock.h"

#include <QDir>
#include <gtest/gtest.h>

#include <functional>

using namespace kewa::timer;
using namespace kewa::timer::testing;
using kewa::store::Registry;

TEST(ResidentTimer, StartRecordsTheBootOncePerBootAndTheEndOnFinish)
{
    TimerFixture f;
    // "rjaz" is set before the start so that the second session can show it was left alone.
    f.store.write([](Registry& r) { r.writeString(QStringLiteral("rjaz"), QStringLiteral("2004-05-01")); });
    ASSERT_TRUE(f.make().start());
    // logEntry(1) is the newest entry. After finish() it is "关机", and the boot entry moves down.
    EXPECT_EQ(f.logEntry(1), QStringLiteral("26-03-02 08:00|开机"));
    EXPECT_EQ(f.store.integer(QStringLiteral("kaiji")), 1);
    f.advanceMinutes(5);
    f.timer->finish();
    EXPECT_EQ(f.logEntry(1), QStringLiteral("26-03-02 08:05|关机"));
    EXPECT_EQ(f.store.integer(QStringLiteral("sjzj")), 5);

    // A second session of the same boot is not another start of the computer.
    ASSERT_TRUE(f.make().start());
    EXPECT_EQ(f.store.integer(QStringLiteral("kaiji")), 1);
    EXPECT_EQ(f.store.text(QStringLiteral("rjaz")), QStringLiteral("2004-05-01")); // kept
}

TEST(ResidentTimer, TheUsageFiguresNameTheNextRest)
{
    TimerFixture f;
    // Starting at 08:00, this interval puts the next rest at 09:15.
    f.store.write([](Registry& r) { r.writeInteger(QStringLiteral("jiange"), 5); }); // every 75 minutes
    ASSERT_TRUE(f.make().start());
    f.advanceMinutes(15);
    // After 15 minutes, "sysj" holds the 60 minutes left until 09:15.
    EXPECT_EQ(f.store.integer(QStringLiteral("sysj")), 60);
    EXPECT_EQ(kewa::store::fromDayCount(f.store.dateTime(QStringLiteral("dqb"))), f.clock.now());
    EXPECT_EQ(f.timer->tooltip(), QStringLiteral("下次休息 09:15"));
}

TEST(ResidentTimer, ADepositIsFiledWithinAMinute)
{
    TimerFixture f;
    ASSERT_TRUE(f.make().start());
    // The deposit is written after the start, so only the minute tick can file it.
    f.store.write([](Registry& r) { r.writeString(QStringLiteral("jl[0]"), QStringLiteral("休息后连续工作一小时")); });
    f.advanceMinutes(1);
    // The entry is stamped with the minute it was filed (08:01), not with the start time, and it
    // pushes the boot entry to position 2.
    EXPECT_EQ(f.logEntry(1), QStringLiteral("26-03-02 08:01|休息后连续工作一小时"));
    EXPECT_EQ(f.logEntry(2), QStringLiteral("26-03-02 08:00|开机"));
}

TEST(ResidentTimer, SmartTimingRequestsAreAnsweredAndTheChangeMarkCleared)
{
    TimerFixture f;
    ASSERT_TRUE(f.make().start());
    f.store.write([](Registry& r) {
        r.writeInteger(QStringLiteral("znzt"), 2);
        r.writeBool(QStringLiteral("xgsz"), true);
        r.writeInteger(QStringLiteral("szzt"), 0);
    });
    // Calling reloadSettings directly stands in for the broadcast that a save would send.
    f.timer->reloadSettings();
    // Request 2 is answered with 1 and switches smart timing on. Request 3 further down is
    // answered with 0 and switches it off.
    EXPECT_EQ(f.store.integer(QStringLiteral("znzt")), 1);
    EXPECT_FALSE(f.store.flag(QStringLiteral("xgsz")));
    EXPECT_TRUE(f.timer->state().smartTiming);

    f.store.write([](Registry& r) { r.writeInteger(QStringLiteral("znzt"), 3); });
    f.timer->reloadSettings();
    EXPECT_EQ(f.store.integer(QStringLiteral("znzt")), 0);
    EXPECT_FALSE(f.timer->state().smartTiming);
}

TEST(ResidentTimer, ASaveWithoutBroadcastIsReadWithinAMinute)
{
    TimerFixture f;
    ASSERT_TRUE(f.make().start());
    f.store.write([](Registry& r) {
        r.writeInteger(QStringLiteral("jiange"), 1);
        r.writeBool(QStringLiteral("xgsz"), true);
        r.writeInteger(QStringLiteral("szzt"), 1);
    });
    // The minute count is read before the tick so that the test can show the save did not add a
    // second minute.
    const qint32 minutes = f.store.integer(QStringLiteral("sjzj"));
    // No reloadSettings call here: the change mark written above is read by the minute tick
    // itself.
    f.advanceMinutes(1);
    EXPECT_EQ(f.timer->config().intervalChoice, 1);
    EXPECT_EQ(f.store.integer(QStringLiteral("sjzj")), minutes + 1); // the minute counted once
    // Choice 1 is a half hour counted from the tick that read the change (08:01), so the next rest
    // is 08:31.
    EXPECT_EQ(nextRest(f.timer->config(), f.timer->state()), f.clock.now().addSecs(30 * 60));
}

TEST(ResidentTimer, IdleShutdownPowersOffThroughThePlatformAndRecordsTheEnd)
{
    TimerFixture f;
    f.store.write([](Registry& r) {
        r.writeInteger(QStringLiteral("jiange"), 6);
        r.writeInteger(QStringLiteral("gjzt"), 2);
        r.writeString(QStringLiteral("jzgj"), QStringLiteral("20"));
    });
    ASSERT_TRUE(f.make().start());
    // While idle is 0, no power-off may be asked for.
    f.idle.idleMs = 0;
    f.advanceMinutes(10);
    EXPECT_EQ(f.power.requests, 0);
    // Twenty idle minutes meet the "jzgj" value of "20", so within the next ten minutes exactly
    // one power-off is requested through the double.
    f.idle.idleMs = 20 * kMinuteMs;
    f.advanceMinutes(10);
    EXPECT_EQ(f.power.requests, 1);
    EXPECT_EQ(f.store.text(QStringLiteral("jl[1]")), QStringLiteral("关机"));
    EXPECT_LE(f.idle.samples, 6); // looked at when the limit could be reached, not every minute
}

// The program is due to start at 08:02 and to stop at 08:04.
TEST(ResidentTimer, TimedProgramIsStartedAndStopped)
{
    TimerFixture f;
    f.store.write([](Registry& r) {
        r.writeInteger(QStringLiteral("jiange"), 6);
        r.writeInteger(QStringLiteral("cxkg"), 1);
        r.writeString(QStringLiteral("cxm"), QStringLiteral("/usr/bin/xclock"));
        r.writeString(QStringLiteral("cxks"), QStringLiteral("08:02:00"));
        r.writeString(QStringLiteral("cxgs"), QStringLiteral("08:04:00"));
    });
    ASSERT_TRUE(f.make().start());
    // At 08:03 the program has started once and has not yet been stopped.
    f.advanceMinutes(3);
    ASSERT_EQ(f.programs.starts.size(), 1);
    EXPECT_EQ(f.programs.starts[0].program, QStringLiteral("/usr/bin/xclock"));
    EXPECT_TRUE(f.programs.ends.isEmpty());
    f.advanceMinutes(1);
    // The stop names both the id that the start returned and the program path.
    EXPECT_EQ(f.programs.ends, QList<kewa::testing::RecordingProgramControl::End>({{4242, "/usr/bin/xclock"}}));
}

TEST(ResidentTimer, MaximsInOrderGoToTheViewer)
{
    TimerFixture f;
    f.writeMaximFile("[a]\naa=2\na0=第一句\na1=第二句\n[b]\nbb=1\nb0=健康\n");
    // Only category bit 1 (section "a") is chosen, with maxims in order and not by draw.
    f.store.write([](Registry& r) {
        r.writeInteger(QStringLiteral("jiange"), 6);
        r.writeBool(QStringLiteral("mryt"), true);
        r.writeBool(QStringLiteral("mrcs"), true);
        r.writeBool(QStringLiteral("mrsj"), false);
        r.writeInteger(QStringLiteral("mrtxs"), 1);
    });
    ASSERT_TRUE(f.make().start());
    kewa::settings::IniFile file(f.install.filePath(QStringLiteral("kewa.ini")));
    f.advanceMinutes(59);
    // Nothing is shown before 09:00, 59 minutes after the start.
    EXPECT_TRUE(f.processes.starts.isEmpty());
    f.advanceMinutes(1);
    // The maxim is written under [d] dd in the install folder's kewa.ini for the "qelm" viewer to
    // read.
    EXPECT_EQ(file.readString(QStringLiteral("d"), QStringLiteral("dd")), QStringLiteral("第一句"));
    EXPECT_EQ(f.store.integer(QStringLiteral("mrfdts")), 4);
    ASSERT_EQ(f.processes.starts.size(), 1);
    EXPECT_EQ(f.processes.starts[0].program, f.install.filePath(QStringLiteral("qelm")));
    f.advanceMinutes(60);
    EXPECT_EQ(f.processes.starts.size(), 2);
    // The order counter "mrxh" moves on with each showing, so the hour after the first one shows
    // "第二句".
    EXPECT_EQ(f.store.integer(QStringLiteral("mrxh")), 2);
    EXPECT_EQ(file.readString(QStringLiteral("d"), QStringLiteral("dd")), QStringLiteral("第二句"));
}

TEST(ResidentTimer, MaximsInOrderReachTheLastOfAHundredThousand)
{
    TimerFixture f;
    // The file holds 100000 maxims with no count keys.
    ASSERT_TRUE(kewa::testing::writeNumberedMaximFile(f.install.filePath(QStringLiteral("kewa.ini")),
                                                      {40000, 35000, 25000}, 0, false));
    f.store.write([](Registry& r) {
        r.writeInteger(QStringLiteral("jiange"), 6);
        r.writeBool(QStringLiteral("mryt"), true);
        r.writeBool(QStringLiteral("mrcs"), true);
        r.writeBool(QStringLiteral("mrsj"), false);
        // All three categories are chosen, and the counter stands at the last place, 99999.
        r.writeInteger(QStringLiteral("mrtxs"), 7);
        r.writeInteger(QStringLiteral("mrxh"), 99999);
    });
    ASSERT_TRUE(f.make().start());
    f.advanceMinutes(60);
    const kewa::settings::IniFile file(f.install.filePath(QStringLiteral("kewa.ini")));
    // 40000 + 35000 + 24999 = 99999, so the last place is c's maxim 24999, and the counter then
    // reaches 100000.
    EXPECT_EQ(file.readString(QStringLiteral("d"), QStringLiteral("dd")),
              kewa::testing::numberedMaxim(QStringLiteral("c"), 24999));
    EXPECT_EQ(f.store.integer(QStringLiteral("mrxh")), 100000);
}

TEST(ResidentTimer, ARestStartedElsewhereIsWaitedForAndItsBargainGranted)
{
    TimerFixture f;
    f.store.write([](Registry& r) { r.writeInteger(QStringLiteral("jiange"), 1); });
    ASSERT_TRUE(f.make().start());
    // With choice 1 the rest is due at 08:30, and the test is now at 08:27.
    f.advanceMinutes(27);
    // The settings program's rest-then-work: "xxhg", the deposit, and the rest program.
    f.store.write([](Registry& r) {
        r.writeBool(QStringLiteral("xxhg"), true);
        r.writeInteger(QStringLiteral("zhen"), 1);
        r.writeBool(QStringLiteral("zduan"), true);
    });
    // At 08:28 the timer notices the rest that the settings program started and takes it as
    // running.
    f.advanceMinutes(1);
    EXPECT_TRUE(f.timer->state().restRunning);
    // At 08:31 the rest is overdue, but the timer waits while "zduan" is set instead of starting
    // another.
    f.advanceMinutes(3); // 08:31: due at 08:30, but a rest runs
    EXPECT_TRUE(f.timer->state().restRunning);
    f.store.write([](Registry& r) {
        r.writeBool(QStringLiteral("zduan"), false);
        r.writeString(QStringLiteral("jl[0]"), QStringLiteral("完整休息三分钟"));
    });
    // Clearing "zduan" ends the wait at 08:32. The deposit is filed at the same tick, which puts
    // it at "jl[1]".
    f.advanceMinutes(1);
    EXPECT_FALSE(f.timer->state().restRunning);
    EXPECT_EQ(f.store.text(QStringLiteral("jl[1]")), QStringLiteral("完整休息三分钟"));
    const QDateTime end = f.clock.now();
    // The bargain gives a full hour from the rest's end, not the usual half hour.
    EXPECT_EQ(nextRest(f.timer->config(), f.timer->state()), end.addSecs(3600)); // the hour granted
    f.advanceMinutes(60);
    // After the granted hour has passed, "xxhg" has been cleared.
    EXPECT_FALSE(f.store.flag(QStringLiteral("xxhg")));
}

TEST(ResidentTimer, EachRestShowsTheRestBeforeIt)
{
    TimerFixture f;
    // The rest program is the real script, so each rest runs until the script exits and
    // waitForRestEnd() returns.
    f.writeRestProgram(0.2);
    f.store.write([](Registry& r) {
        r.writeInteger(QStringLiteral("jiange"), 1);
        r.writeString(QStringLiteral("scxx"), QStringLiteral("26-03-01 17:00"));
    });
    ASSERT_TRUE(f.make().start());
    // "scxx" as the rest program finds it when it starts, and after the rest.
    f.advanceMinutes(30);
    ASSERT_TRUE(f.timer->state().restRunning);
    // While the rest runs, "scxx" still holds the previous rest, which is what the rest program
    // reads when it starts.
    EXPECT_EQ(f.store.text(QStringLiteral("scxx")), QStringLiteral("26-03-01 17:00"));
    ASSERT_TRUE(f.waitForRestEnd());
    // Once the rest is over, "scxx" becomes the start time of the rest just taken.
    EXPECT_EQ(f.store.text(QStringLiteral("scxx")), QStringLiteral("26-03-02 08:30"));
    f.advanceMinutes(30);
    ASSERT_TRUE(f.timer->state().restRunning);
    EXPECT_EQ(f.store.text(QStringLiteral("scxx")), QStringLiteral("26-03-02 08:30"));
    ASSERT_TRUE(f.waitForRestEnd());
    EXPECT_EQ(f.store.text(QStringLiteral("scxx")), QStringLiteral("26-03-02 09:00"));
}

TEST(ResidentTimer, APlannedStopIsCarriedOutWhateverTheSettingsDoMeanwhile)
{
    struct Case {
        const char* name;
        std::function<void(Registry&)> change; // after the start at 08:02
        // The minute, past 08 o'clock, at which the single stop is expected.
        int stopMinute;                        // 08:xx
    };
    const Case cases[] = {
        // The settings program clears "cxkg" at its start once "cxks" has passed.
        {"timed start switched off", [](Registry& r) { r.writeInteger(QStringLiteral("cxkg"), 0); }, 4},
        {"times no longer readable",
         [](Registry& r) {
             r.writeString(QStringLiteral("cxks"), QStringLiteral("?"));
             r.writeString(QStringLiteral("cxgs"), QString());
         },
         4},
        {"program path cleared", [](Registry& r) { r.writeString(QStringLiteral("cxm"), QString()); }, 4},
        {"stop moved later", [](Registry& r) { r.writeString(QStringLiteral("cxgs"), QStringLiteral("08:07:00")); }, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimerFixture f;
        f.store.write([](Registry& r) {
            r.writeInteger(QStringLiteral("jiange"), 6);
            r.writeInteger(QStringLiteral("cxkg"), 1);
            r.writeString(QStringLiteral("cxm"), QStringLiteral("/usr/bin/xclock"));
            r.writeString(QStringLiteral("cxks"), QStringLiteral("08:02:00"));
            r.writeString(QStringLiteral("cxgs"), QStringLiteral("08:04:00"));
        });
        ASSERT_TRUE(f.make().start());
        f.advanceMinutes(2);
        ASSERT_EQ(f.programs.starts.size(), 1);
        // Each change is saved together with the change mark, as a save of settings would be.
        f.store.write([&](Registry& r) {
            c.change(r);
            r.writeBool(QStringLiteral("xgsz"), true);
            r.writeInteger(QStringLiteral("szzt"), 13);
        });
        f.timer->reloadSettings();
        // The test is at 08:02, so stopMinute - 3 minutes brings it to one minute before the stop:
        // 08:03 for the 08:04 cases and 08:06 when the stop moves to 08:07.
        f.advanceMinutes(c.stopMinute - 3);
        EXPECT_TRUE(f.programs.ends.isEmpty());
        f.advanceMinutes(1);
        ASSERT_EQ(f.programs.ends.size(), 1);
        EXPECT_EQ(f.programs.ends[0].id, 4242);
        // An hour later there is still one start and one stop.
        f.advanceMinutes(60);
        EXPECT_EQ(f.programs.ends.size(), 1); // once
        EXPECT_EQ(f.programs.starts.size(), 1);
    }
}

TEST(ResidentTimer, AScheduleChangeRestartsTheCountOnceHoweverOftenTheSignalComes)
{
    TimerFixture f;
    f.store.write([](Registry& r) { r.writeInteger(QStringLiteral("jiange"), 1); });
    ASSERT_TRUE(f.make().start());
    f.advanceMinutes(10);
    f.store.write([](Registry& r) {
        r.writeInteger(QStringLiteral("jiange"), 2); // 45 minutes
        r.writeBool(QStringLiteral("xgsz"), true);
        r.writeInteger(QStringLiteral("szzt"), 1);
    });
    f.timer->reloadSettings();
    // At 08:10 the interval becomes 45 minutes counted from the change, which gives 08:55.
    const QDateTime rest = QDateTime(QDate(2026, 3, 2), QTime(8, 55));
    EXPECT_EQ(nextRest(f.timer->config(), f.timer->state()), rest);
    // The same signal again and again, as a stray sender or a second listener's save would.
    for (int minute = 0; minute < 20; ++minute) {
        f.advanceMinutes(1);
        for (int i = 0; i < 50; ++i)
            f.timer->reloadSettings();
        ASSERT_EQ(nextRest(f.timer->config(), f.timer->state()), rest);
    }
    // A save of something else announces itself too, and leaves the count alone.
    f.store.write([](Registry& r) {
        // This save announces itself with the mark, but its "szzt" value must not restart the
        // count.
        r.writeBool(QStringLiteral("xgsz"), true);
        r.writeInteger(QStringLiteral("szzt"), 13);
    });
    f.timer->reloadSettings();
    EXPECT_EQ(nextRest(f.timer->config(), f.timer->state()), rest);
}

TEST(ResidentTimer, ClockChangesAndSuspendsReplanOnTheSteadyCount)
{
    struct Case {
        const char* name;
        qint32 choice;                               // "jiange"
        std::function<void(SimulatedClock&)> change; // at 08:10
        QTime rest;                                  // the next rest, a minute later
    };
    const Case cases[] = {
        // Twenty minutes of the half hour are left whatever the wall clock says.
        {"clock set back three hours", 1, [](SimulatedClock& c) { c.setWallBy(-3 * 3600); }, QTime(5, 30)},
        {"clock set forward two hours", 1, [](SimulatedClock& c) { c.setWallBy(2 * 3600); }, QTime(10, 30)},
        {"clock set back a day", 1, [](SimulatedClock& c) { c.setWallBy(-24 * 3600); }, QTime(8, 30)},
        // Rests on the hour follow the clock's new hours.
        {"on the hour, clock set back", 7, [](SimulatedClock& c) { c.setWallBy(-3 * 3600 - 20 * 60); }, QTime(5, 0)},
        {"on the hour, clock set forward", 7, [](SimulatedClock& c) { c.setWallBy(30 * 60); }, QTime(9, 0)},
        // A suspend as long as a break is one: the count starts again when the timer wakes
        // after it (a minute here); a short one does not count as work.
        {"suspend longer than the interval", 1, [](SimulatedClock& c) { c.suspend(45 * 60); }, QTime(9, 26)},
        {"suspend of five minutes", 1, [](SimulatedClock& c) { c.suspend(5 * 60); }, QTime(8, 46)},
        {"suspend of two minutes", 1, [](SimulatedClock& c) { c.suspend(2 * 60); }, QTime(8, 32)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimerFixture f;
        f.store.write([&](Registry& r) { r.writeInteger(QStringLiteral("jiange"), c.choice); });
        ASSERT_TRUE(f.make().start());
        f.advanceMinutes(10);
        // The minute count is read before the change to show that the tick adds exactly one
        // minute.
        const qint32 minutes = f.store.integer(QStringLiteral("sjzj"));
        c.change(f.clock);
        f.advanceMinutes(1);
        const QDateTime now = f.clock.now();
        EXPECT_EQ(nextRest(f.timer->config(), f.timer->state()), QDateTime(now.date(), c.rest));
        EXPECT_EQ(f.timer->tooltip(), QStringLiteral("下次休息 ") + c.rest.toString(QStringLiteral("hh:mm")));
        // The minute's figures go on, in the new time.
        EXPECT_EQ(f.store.integer(QStringLiteral("sjzj")), minutes + 1);
        EXPECT_EQ(kewa::store::fromDayCount(f.store.dateTime(QStringLiteral("dqb"))), now);
        // "sysj" is the whole number of minutes from now until the new rest.
        EXPECT_EQ(f.store.integer(QStringLiteral("sysj")), now.secsTo(QDateTime(now.date(), c.rest)) / 60);
    }
}

TEST(ResidentTimer, TimedFunctionsFollowTheClockWhenItIsSetBack)
{
    TimerFixture f;
    f.store.write([](Registry& r) {
        r.writeInteger(QStringLiteral("jiange"), 6);
        r.writeInteger(QStringLiteral("cxkg"), 1);
        r.writeString(QStringLiteral("cxm"), QStringLiteral("/usr/bin/xclock"));
        r.writeString(QStringLiteral("cxks"), QStringLiteral("08:02:00"));
        r.writeString(QStringLiteral("cxgs"), QStringLiteral("08:30:00"));
    });
    ASSERT_TRUE(f.make().start());
    // The program started at 08:02 and is due to stop at 08:30.
    f.advanceMinutes(10); // started at 08:02
    ASSERT_EQ(f.programs.starts.size(), 1);
    // The clock goes back to 05:10 while the program runs.
    f.clock.setWallBy(-3 * 3600); // 05:10
    f.advanceMinutes(1);
    EXPECT_TRUE(f.programs.ends.isEmpty());
    // 05:11 plus 199 minutes is 08:30 by the new clock, when the stop comes.
    f.advanceMinutes(3 * 60 + 19); // 08:30 by the new clock
    EXPECT_EQ(f.programs.ends.size(), 1);
    // The start time 08:02 came round again on the new clock, but the running program was not
    // started a second time.
    EXPECT_EQ(f.programs.starts.size(), 1); // 08:02 came again, while the program still ran
}

TEST(ResidentTimer, TheTimersOwnValuesOfAnotherKindDoNotStopIt)
{
    TimerFixture f;
    f.writeMaximFile("[a]\naa=1\na0=第一句\n");
    f.store.write([](Registry& r) {
        // "kjbz" is stored as an integer and "mrxh" as text, the wrong kind for each of them.
        r.writeInteger(QStringLiteral("kjbz"), 5);
        r.writeString(QStringLiteral("mrxh"), QStringLiteral("three"));
        r.writeInteger(QStringLiteral("jiange"), 6);
        r.writeBool(QStringLiteral("mryt"), true);
        r.writeBool(QStringLiteral("mrcs"), true);
        r.writeBool(QStringLiteral("mrsj"), false);
        r.writeInteger(QStringLiteral("mrtxs"), 1);
    });
    ASSERT_TRUE(f.make().start());
    EXPECT_EQ(f.store.integer(QStringLiteral("kaiji")), 1);
    // The start still counts the boot and writes "kjbz" again as text.
    EXPECT_FALSE(f.store.text(QStringLiteral("kjbz")).isEmpty());
    f.advanceMinutes(60);
    EXPECT_EQ(f.processes.starts.size(), 1);
    // The unreadable counter is treated as the beginning, so one showing leaves it at 1.
    EXPECT_EQ(f.store.integer(QStringLiteral("mrxh")), 1);
}

TEST(InstanceLock, EverySpellingOfTheStorePathTakesTheSameLock)
{
    kewa::testing::TempStore store;
    const QDir folder(store.folder());
    // One link points at the store file and another at its folder, which gives two further
    // spellings of the same store.
    ASSERT_TRUE(QFile::link(store.path(), folder.filePath(QStringLiteral("link.sqlite"))));
    ASSERT_TRUE(QFile::link(store.folder(), folder.filePath(QStringLiteral("linked-folder"))));
    // The last spelling goes through ".", through the linked folder and back up with "..".
    const QString spellings[] = {
        store.path(),
        folder.filePath(QStringLiteral("link.sqlite")),
        folder.filePath(QStringLiteral("linked-folder/store.sqlite")),
        store.folder() + QStringLiteral("/./linked-folder/../store.sqlite"),
    };
    InstanceLock first(store.path());
    ASSERT_TRUE(first.acquired());
    for (const QString& spelling : spellings) {
        SCOPED_TRACE(spelling.toStdString());
        // Each temporary lock is destroyed at once, and none of them may be acquired while the
        // first lock is held.
        EXPECT_FALSE(InstanceLock(spelling).acquired());
    }
    kewa::testing::TempStore other;
    // A different store's lock is not affected by the first one.
    EXPECT_TRUE(InstanceLock(other.path()).acquired());
}
