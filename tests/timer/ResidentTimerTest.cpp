// The resident timer on a real store with doubles for the clock, the idle time, the
// power-off and program starts: what it records, starts and switches off.
#include "TimerFixture.h"

#include "kewa/settings/IniFile.h"
#include "kewa/store/DateTime.h"

#include <gtest/gtest.h>

using namespace kewa::timer;
using namespace kewa::timer::testing;
using kewa::store::Registry;

TEST(ResidentTimer, StartRecordsTheBootOncePerBootAndTheEndOnFinish)
{
    TimerFixture f;
    f.store.write([](Registry& r) { r.writeString(QStringLiteral("rjaz"), QStringLiteral("2004-05-01")); });
    ASSERT_TRUE(f.make().start());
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
    f.store.write([](Registry& r) { r.writeInteger(QStringLiteral("jiange"), 5); }); // every 75 minutes
    ASSERT_TRUE(f.make().start());
    f.advanceMinutes(15);
    EXPECT_EQ(f.store.integer(QStringLiteral("sysj")), 60);
    EXPECT_EQ(kewa::store::fromDayCount(f.store.dateTime(QStringLiteral("dqb"))), f.clock.now());
    EXPECT_EQ(f.timer->tooltip(), QStringLiteral("下次休息 09:15"));
}

TEST(ResidentTimer, ADepositIsFiledWithinAMinute)
{
    TimerFixture f;
    ASSERT_TRUE(f.make().start());
    f.store.write([](Registry& r) { r.writeString(QStringLiteral("jl[0]"), QStringLiteral("休息后连续工作一小时")); });
    f.advanceMinutes(1);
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
    f.timer->reloadSettings();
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
    const qint32 minutes = f.store.integer(QStringLiteral("sjzj"));
    f.advanceMinutes(1);
    EXPECT_EQ(f.timer->config().intervalChoice, 1);
    EXPECT_EQ(f.store.integer(QStringLiteral("sjzj")), minutes + 1); // the minute counted once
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
    f.idle.idleMs = 0;
    f.advanceMinutes(10);
    EXPECT_EQ(f.power.requests, 0);
    f.idle.idleMs = 20 * kMinuteMs;
    f.advanceMinutes(10);
    EXPECT_EQ(f.power.requests, 1);
    EXPECT_EQ(f.store.text(QStringLiteral("jl[1]")), QStringLiteral("关机"));
    EXPECT_LE(f.idle.samples, 6); // looked at when the limit could be reached, not every minute
}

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
    f.advanceMinutes(3);
    ASSERT_EQ(f.programs.starts.size(), 1);
    EXPECT_EQ(f.programs.starts[0].program, QStringLiteral("/usr/bin/xclock"));
    EXPECT_TRUE(f.programs.ends.isEmpty());
    f.advanceMinutes(1);
    EXPECT_EQ(f.programs.ends, QList<kewa::testing::RecordingProgramControl::End>({{4242, "/usr/bin/xclock"}}));
}

TEST(ResidentTimer, MaximsInOrderGoToTheViewer)
{
    TimerFixture f;
    f.writeMaximFile("[a]\naa=2\na0=第一句\na1=第二句\n[b]\nbb=1\nb0=健康\n");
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
    EXPECT_TRUE(f.processes.starts.isEmpty());
    f.advanceMinutes(1);
    EXPECT_EQ(file.readString(QStringLiteral("d"), QStringLiteral("dd")), QStringLiteral("第一句"));
    EXPECT_EQ(f.store.integer(QStringLiteral("mrfdts")), 4);
    ASSERT_EQ(f.processes.starts.size(), 1);
    EXPECT_EQ(f.processes.starts[0].program, f.install.filePath(QStringLiteral("qelm")));
    f.advanceMinutes(60);
    EXPECT_EQ(f.processes.starts.size(), 2);
    EXPECT_EQ(f.store.integer(QStringLiteral("mrxh")), 2);
    EXPECT_EQ(file.readString(QStringLiteral("d"), QStringLiteral("dd")), QStringLiteral("第二句"));
}

TEST(ResidentTimer, ARestStartedElsewhereIsWaitedForAndItsBargainGranted)
{
    TimerFixture f;
    f.store.write([](Registry& r) { r.writeInteger(QStringLiteral("jiange"), 1); });
    ASSERT_TRUE(f.make().start());
    f.advanceMinutes(27);
    // The settings program's rest-then-work: "xxhg", the deposit, and the rest program.
    f.store.write([](Registry& r) {
        r.writeBool(QStringLiteral("xxhg"), true);
        r.writeInteger(QStringLiteral("zhen"), 1);
        r.writeBool(QStringLiteral("zduan"), true);
    });
    f.advanceMinutes(1);
    EXPECT_TRUE(f.timer->state().restRunning);
    f.advanceMinutes(3); // 08:31: due at 08:30, but a rest runs
    EXPECT_TRUE(f.timer->state().restRunning);
    f.store.write([](Registry& r) {
        r.writeBool(QStringLiteral("zduan"), false);
        r.writeString(QStringLiteral("jl[0]"), QStringLiteral("完整休息三分钟"));
    });
    f.advanceMinutes(1);
    EXPECT_FALSE(f.timer->state().restRunning);
    EXPECT_EQ(f.store.text(QStringLiteral("jl[1]")), QStringLiteral("完整休息三分钟"));
    const QDateTime end = f.clock.now();
    EXPECT_EQ(nextRest(f.timer->config(), f.timer->state()), end.addSecs(3600)); // the hour granted
    f.advanceMinutes(60);
    EXPECT_FALSE(f.store.flag(QStringLiteral("xxhg")));
}
