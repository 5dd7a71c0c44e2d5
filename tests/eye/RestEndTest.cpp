// How a rest comes to its end: the completion record, a store that refuses it, the
// clock correction in its stamp, and a rest whose settings could not be loaded or committed.
#include "RestRig.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/resource.h>

#include <csignal>
#include <ctime>
#include <limits>

namespace kewa::testing {
namespace {

// A completed rest rewrites only slot 0 of the records, stamps it with the corrected clock and
// adds one to the complete-rest count.
TEST(RestEndTest, CompletionStampCarriesTheClockCorrectionAndReplacesTheDeposit)
{
    RestRig rig;
    rig.set([](store::Registry& r) {
        r.writeDateTime(QStringLiteral("sc"), -0.5); // twelve hours back
        r.writeString(QStringLiteral("jl[0]"), QStringLiteral("约定休息后工作"));
        r.writeString(QStringLiteral("jl[1]"), QStringLiteral("filed"));
        // 41 makes the increment visible as 42, both in the store and in the loaded settings.
        r.writeInteger(QStringLiteral("chg"), 41);
    });
    rig.start();
    rig.tickUntilEnded();
    EXPECT_EQ(rig.store.text(QStringLiteral("jl[0]")), QStringLiteral("完整休息三分钟"));
    EXPECT_EQ(rig.store.text(QStringLiteral("jls[0]")), QStringLiteral("04-04-22 03:10"));
    // Only slot 0 is rewritten; the later entry stays.
    EXPECT_EQ(rig.store.text(QStringLiteral("jl[1]")), QStringLiteral("filed"));
    EXPECT_EQ(rig.store.integer(QStringLiteral("chg")), 42);
    // The in-memory settings carry the new count too.
    EXPECT_EQ(rig.settings().completeRests, 42);
}

TEST(RestEndTest, ARestLengthOfZeroGivesAWholeThreeMinuteRestAndLeavesNoMark)
{
    RestRig rig;
    rig.set([](store::Registry& r) { r.writeInteger(QStringLiteral("xxsj"), 0); });
    rig.start();
    rig.tickUntilEnded();
    // The same 174 ticks that the default rest takes in the other tests here.
    EXPECT_EQ(rig.rest().elapsedSeconds(), 174);
    EXPECT_FALSE(rig.store.flag(QStringLiteral("zduan")));
    EXPECT_EQ(rig.store.text(QStringLiteral("jl[0]")), QStringLiteral("完整休息三分钟"));
}

TEST(RestEndTest, TheCompleteRestCountStopsAtTheLargestInteger)
{
    RestRig rig;
    // At the largest qint32, adding one would overflow; the count stays there and no error is
    // shown.
    rig.set([](store::Registry& r) { r.writeInteger(QStringLiteral("chg"), std::numeric_limits<qint32>::max()); });
    rig.start();
    rig.tickUntilEnded();
    EXPECT_TRUE(rig.dialogs.messages.isEmpty()) << rig.dialogs.messages.join(u'\n').toStdString();
    EXPECT_EQ(rig.store.integer(QStringLiteral("chg")), std::numeric_limits<qint32>::max());
    // The record is still written as a completion.
    EXPECT_EQ(rig.store.text(QStringLiteral("tczt")), QStringLiteral("3"));
}

TEST(RestEndTest, ProgramStillEndsWhenTheStoreRefusesTheRecord)
{
    RestRig rig;
    rig.start();
    // Installed after start(), so loading succeeds and only the record written at the end is
    // refused.
    rig.refuseWrites(QStringLiteral("tczt"));
    rig.tickUntilEnded();
    EXPECT_TRUE(rig.ended());
    EXPECT_EQ(rig.dialogs.messages, QStringList{QStringLiteral("Failed to set data for 'tczt'")});
    // The rest still runs its full length; the failure shows only at the end.
    EXPECT_EQ(rig.rest().elapsedSeconds(), 174);
    EXPECT_FALSE(rig.store.flag(QStringLiteral("zduan"))); // written before the refusal
    // The complete-rest count is not raised when the record is refused.
    EXPECT_EQ(rig.store.integer(QStringLiteral("chg")), 0);
    EXPECT_FALSE(rig.keyboard.blocked);
    EXPECT_FALSE(rig.pointer.confined);
}

TEST(RestEndTest, StoreWithoutBjShowsTheErrorFreesTheDesktopAndEnds)
{
    // Set only around start(), which creates the program, so the program must read it there;
    // unsetting keeps it from reaching later tests.
    qputenv("KEWA_TICK_MS", "10");
    RestRig rig;
    // Removed before start() so that loading fails on "bj".
    rig.store.remove(QStringLiteral("bj"));
    rig.start();
    qunsetenv("KEWA_TICK_MS");
    EXPECT_EQ(rig.dialogs.messages, QStringList{QStringLiteral("Failed to get data for 'bj'")});
    // A failed load leaves zeroed settings: no rest length and an empty password.
    EXPECT_EQ(rig.settings().restSeconds, 0);
    EXPECT_TRUE(rig.settings().exitPassword.isEmpty());
    EXPECT_EQ(rig.keyboard.blocks, 1); // blocked at the set-up, as in every rest
    // Runs the program on its own timers; waitUntil pumps events until it ends.
    rig.program->start();
    ASSERT_TRUE(RestRig::waitUntil([&] { return rig.ended(); }));
    // The rest ends after a single tick.
    EXPECT_EQ(rig.rest().elapsedSeconds(), 1);
    EXPECT_FALSE(rig.keyboard.blocked);
    EXPECT_FALSE(rig.pointer.confined);
    // The pointer was never confined.
    EXPECT_TRUE(rig.pointer.confinements.isEmpty());
    EXPECT_FALSE(rig.rest().isVisible()); // gone before the cover's first tick showed it
    EXPECT_FALSE(rig.cover().isVisible());
    // Loading stopped before the run was counted; nothing else is written.
    EXPECT_EQ(rig.store.integer(QStringLiteral("zhen")), 0);
    EXPECT_FALSE(rig.store.flag(QStringLiteral("zduan")));
    EXPECT_EQ(rig.store.text(QStringLiteral("tczt")), QString());
}

// The disk is full: the group's writes are accepted, only its commit fails. The limit
// on file growth stands in for the full disk; the test empties the write-ahead log first,
// so the commit is the first write that must grow a file.
class FullDisk {
public:
    explicit FullDisk(const QString& storePath)
    {
        sqlite3* db = nullptr;
        sqlite3_open(storePath.toUtf8().constData(), &db);
        sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        // SIGXFSZ is ignored so that a write past the limit fails with an error instead of killing
        // the test process.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit full = m_old;
        // A soft limit of 0 makes every write that grows a file fail; the hard limit is kept so
        // the destructor can restore the old one.
        full.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &full);
    }
    // Restores the limit first, then the signal handler.
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

TEST(RestEndTest, ACommitThatFailsWhileLoadingEndsTheRestPromptly)
{
    qputenv("KEWA_TICK_MS", "10");
    RestRig rig;
    {
        // The full disk lasts only for start(); after the block the store can be read and the
        // program's end can write again.
        FullDisk full(rig.store.path());
        rig.start();
    }
    qunsetenv("KEWA_TICK_MS");
    ASSERT_EQ(rig.dialogs.messages.size(), 1);
    // One message, about the commit that failed.
    EXPECT_TRUE(rig.dialogs.messages[0].startsWith(QStringLiteral("Cannot write the settings store")))
        << rig.dialogs.messages[0].toStdString();
    EXPECT_EQ(rig.settings().restSeconds, 0);
    EXPECT_TRUE(rig.settings().exitPassword.isEmpty());
    rig.program->start();
    ASSERT_TRUE(RestRig::waitUntil([&] { return rig.ended(); }));
    EXPECT_EQ(rig.rest().elapsedSeconds(), 1);
    EXPECT_FALSE(rig.keyboard.blocked);
    EXPECT_FALSE(rig.pointer.confined);
    // Nothing of the group reached the file.
    EXPECT_EQ(rig.store.integer(QStringLiteral("zhen")), 0);
    EXPECT_FALSE(rig.store.flag(QStringLiteral("zduan")));
}

TEST(RestEndTest, AStoreDeletedDuringTheRestIsReportedAtTheEnd)
{
    RestRig rig;
    rig.start();
    // One hundred ticks into the rest.
    while (rig.rest().elapsedSeconds() < 100)
        rig.rest().onTick();
    // Removes the database file and SQLite's write-ahead log and shared-memory files, so no copy
    // of the data is left.
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(rig.store.path() + QLatin1String(suffix));
    rig.tickUntilEnded();
    EXPECT_TRUE(rig.ended());
    // The record had nowhere to go: the user is told, and no empty store appears.
    EXPECT_EQ(rig.dialogs.messages, QStringList{QStringLiteral("Failed to set data for 'tczt'")});
    // Writing the record does not create a new store file.
    EXPECT_FALSE(QFile::exists(rig.store.path()));
    EXPECT_FALSE(rig.keyboard.blocked);
}

TEST(RestEndTest, WholeRestOnItsOwnTimers)
{
    // 2 ms ticks let the whole rest run on real timers within the 30-second wait.
    qputenv("KEWA_TICK_MS", "2");
    RestRig rig;
    rig.start();
    qunsetenv("KEWA_TICK_MS");
    rig.program->start();
    ASSERT_TRUE(RestRig::waitUntil([&] { return rig.ended(); }, 30000));
    EXPECT_EQ(rig.rest().elapsedSeconds(), 174);
    EXPECT_EQ(rig.store.text(QStringLiteral("tczt")), QStringLiteral("3"));
    // The cover ticked at least once on its own timer.
    EXPECT_GE(rig.cover().ticks(), 1);
    // All three timers are stopped once the rest has ended.
    EXPECT_FALSE(rig.rest().tickTimer()->isActive());
    EXPECT_FALSE(rig.cover().tickTimer()->isActive());
    EXPECT_FALSE(rig.program->board().tickTimer()->isActive());
}

TEST(RestEndTest, ReleasesTheDesktopWhenTheProgramGoesAway)
{
    RestRig rig;
    rig.start();
    for (int i = 0; i < 10; ++i)
        rig.rest().onTick();
    ASSERT_TRUE(rig.keyboard.blocked);
    ASSERT_TRUE(rig.pointer.confined);
    // Destroying the program releases the desktop without any ended signal being needed.
    rig.program.reset();
    EXPECT_FALSE(rig.keyboard.blocked);
    EXPECT_FALSE(rig.pointer.confined);
}

// Both records stamp the wall clock moved by the correction as day counts add, so a
// daylight-saving change between the two does not shift the stamp by an hour.
struct StampCase {
    const char* name;
    QDateTime now;
    // In days, e.g. -0.5 is twelve hours back.
    double correction;
    // Picks the route to the record: a password exit or a completed rest.
    bool passwordExit;
    const char* stamp;
};

class CorrectedStampTest : public ::testing::TestWithParam<StampCase> {
protected:
    void SetUp() override
    {
        // Whether TZ was set is saved too, so TearDown can restore it or unset it exactly.
        m_savedTz = qgetenv("TZ");
        m_hadTz = qEnvironmentVariableIsSet("TZ");
        qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
        // tzset makes the C library read the new TZ, a zone with daylight-saving changes.
        tzset();
    }
    void TearDown() override
    {
        if (m_hadTz)
            qputenv("TZ", m_savedTz);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_savedTz;
    bool m_hadTz = false;
};

TEST_P(CorrectedStampTest, StampIsTheCorrectedWallClock)
{
    const StampCase& c = GetParam();
    RestRig rig;
    rig.set([&c](store::Registry& r) { r.writeDateTime(QStringLiteral("sc"), c.correction); });
    // Built only now: the rows' local times are read in the zone set up above.
    rig.clock.set(QDateTime(c.now.date(), c.now.time()));
    rig.start();
    if (c.passwordExit) {
        // Setting the text directly, emptied first, drives the same comparison as typing.
        rig.rest().passwordBox()->setText(QString());
        rig.rest().passwordBox()->setText(QStringLiteral("580742"));
    } else {
        rig.tickUntilEnded();
    }
    ASSERT_TRUE(rig.ended());
    EXPECT_EQ(rig.store.text(QStringLiteral("jls[0]")), QString::fromUtf8(c.stamp));
}

// Worked examples: 1/1440 day is one minute, so 09:05 becomes 09:06; -0.4 day is 9 h 36 min, so
// 12:00 becomes 02:24 even though that hour is skipped locally.
INSTANTIATE_TEST_SUITE_P(
    DaylightSaving, CorrectedStampTest,
    ::testing::Values(
        StampCase{"BackOverSpringForward", QDateTime(QDate(2004, 3, 28), QTime(3, 10)), -0.5, false, "04-03-27 15:10"},
        StampCase{"AheadOverSpringForward", QDateTime(QDate(2004, 3, 27), QTime(20, 0)), 0.5, true, "04-03-28 08:00"},
        StampCase{"BackOverFallBack", QDateTime(QDate(2004, 10, 31), QTime(12, 0)), -0.5, false, "04-10-31 00:00"},
        StampCase{"IntoTheSkippedHour", QDateTime(QDate(2004, 3, 28), QTime(12, 0)), -0.4, true, "04-03-28 02:24"},
        StampCase{"SameDay", QDateTime(QDate(2004, 7, 1), QTime(9, 5)), 1.0 / 1440, false, "04-07-01 09:06"},
        // A damaged correction beyond the four-digit years stamps the local time.
        StampCase{"BeyondYear9999", QDateTime(QDate(2004, 7, 1), QTime(9, 5)), 2950000.0, false, "04-07-01 09:05"},
        StampCase{"BeforeYear1", QDateTime(QDate(2004, 7, 1), QTime(9, 5)), -800000.0, true, "04-07-01 09:05"}),
    [](const ::testing::TestParamInfo<StampCase>& param) { return std::string(param.param.name); });

// With both the picture and the music missing, the music message is the one shown.
TEST(MessageLineTest, MissingPictureAndMusicLeaveTheMusicMessageUntilTick40)
{
    RestRig rig;
    rig.set([](store::Registry& r) {
        r.writeBool(QStringLiteral("tpsj"), false);
        r.writeBool(QStringLiteral("yysj"), false);
        r.writeString(QStringLiteral("tpwj[1]"), QStringLiteral("/nowhere/lake.jpg"));
        r.writeString(QStringLiteral("yywj[1]"), QStringLiteral("/nowhere/rain.mid"));
    });
    rig.start();
    EXPECT_EQ(rig.rest().notice()->text(), QStringLiteral("注意!您选的第1首音乐不存在,这是应急替换音乐"));
    // After 39 ticks the message is still there; the 40th clears it.
    for (int k = 1; k < 40; ++k)
        rig.rest().onTick();
    EXPECT_FALSE(rig.rest().notice()->text().isEmpty());
    rig.rest().onTick();
    EXPECT_TRUE(rig.rest().notice()->text().isEmpty());
}

// Only the picture is missing here, so its own message is shown.
TEST(MessageLineTest, MissingPictureAloneShowsThePictureMessage)
{
    RestRig rig;
    rig.set([](store::Registry& r) {
        r.writeBool(QStringLiteral("tpsj"), false);
        r.writeBool(QStringLiteral("yybj"), false);
        r.writeString(QStringLiteral("tpwj[1]"), QStringLiteral("/nowhere/lake.jpg"));
    });
    rig.start();
    EXPECT_EQ(rig.rest().notice()->text(), QStringLiteral("注意!您选的第1幅图片不存在,这是应急替换图片"));
}

} // namespace
} // namespace kewa::testing
