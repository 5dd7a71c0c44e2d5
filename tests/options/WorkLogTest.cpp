// The work log viewer and the rest-then-work bargain on the information page.
#include "OptionsFixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace kewa::options::testing {
namespace {

// Decodes the literal as UTF-8, so the event texts in this file compare equal to what the viewer
// shows whatever the local 8-bit encoding is.
QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

// An unused log line comes out of the viewer as exactly these six spaces.
const QString kBlankLine = QStringLiteral("      ");

// Each test gets a fresh OptionsFixture and a temporary directory set as KEWA_HOME. TearDown puts
// back the value that SetUp read, so later tests see the environment as it was.
struct WorkLogFixture : ::testing::Test {
    OptionsFixture f;
    QTemporaryDir install;

    void SetUp() override
    {
        // Stops the test before KEWA_HOME is pointed at a directory that could not be made.
        ASSERT_TRUE(install.isValid());
        previousHome = qgetenv("KEWA_HOME");
        qputenv("KEWA_HOME", install.path().toLocal8Bit());
    }
    void TearDown() override { qputenv("KEWA_HOME", previousHome); }
    QByteArray previousHome;

    void click(const char* button) { f.find<QToolButton>(button)->click(); }
    // Fills log slot n: jls[n] holds the time stamp and jl[n] holds the event text. Slot 0 is the
    // deposit, which the viewer leaves out.
    void entry(int n, const QString& stamp, const QString& event) const
    {
        f.setText(QStringLiteral("jls[%1]").arg(n).toLatin1().constData(), stamp);
        f.setText(QStringLiteral("jl[%1]").arg(n).toLatin1().constData(), event);
    }
};

TEST_F(WorkLogFixture, AnEmptyLogShowsTenLinesOfSixBlanks)
{
    f.open();
    click("SpeedButton26");
    ASSERT_EQ(f.dialogs.messages.size(), 1);
    // Ten lines of kBlankLine joined by newlines make up one message, and nothing is broadcast.
    EXPECT_EQ(f.dialogs.messages[0], QStringList(10, kBlankLine).join(u'\n'));
    EXPECT_TRUE(f.broadcast.codes.isEmpty());
}

TEST_F(WorkLogFixture, ThreeEntriesComeLastNewestLastAndTheDepositIsNotShown)
{
    f.open();
    // Filed by the resident timer after the settings program has started.
    entry(1, QStringLiteral("04-05-01 09:15"), utf8("完整休息三分钟"));
    entry(2, QStringLiteral("04-05-01 08:40"), utf8("休息中退出"));
    entry(3, QStringLiteral("04-05-01 08:02"), utf8("开机"));
    // Slot 0 is filled but does not appear in the expected lines below, so the deposit is not
    // shown.
    entry(0, QStringLiteral("04-05-01 09:30"), utf8("联网矫正时间"));
    click("SpeedButton26");
    // Seven blank lines come first, then the three filled slots in reverse slot order: slot 3
    // (08:02), slot 2 (08:40), slot 1 (09:15). Each shows its stamp, six spaces, then its event.
    QStringList lines(7, kBlankLine);
    lines << QStringLiteral("04-05-01 08:02      ") + utf8("开机")
          << QStringLiteral("04-05-01 08:40      ") + utf8("休息中退出")
          << QStringLiteral("04-05-01 09:15      ") + utf8("完整休息三分钟");
    EXPECT_EQ(f.dialogs.messages, QStringList{lines.join(u'\n')});
}

TEST_F(WorkLogFixture, AnEntryThatIsNotATextIsReportedAndNothingElseShown)
{
    f.open();
    // Storing jls[4] as an integer rather than text makes the viewer show only this failure
    // message naming the key, and no log at all.
    f.setInteger("jls[4]", 7);
    click("SpeedButton26");
    EXPECT_EQ(f.dialogs.messages, QStringList{QStringLiteral("Failed to get data for 'jls[4]'")});
}

// ---- rest now, then work -----------------------------------------------------------------

struct BargainCase {
    const char* name;
    qint32 smartState; // as the resident timer has it when the button is clicked
    // Whether the click records the bargain and starts a rest; the rows below set it false only
    // for znzt values 1 and 3.
    bool goesAhead;
};

class RestThenWork : public WorkLogFixture, public ::testing::WithParamInterface<BargainCase> {};

// Smart-timing states 1 and 3 refuse with a message. States 0 and 2 overwrite jl[0] and launch the
// rest program.
TEST_P(RestThenWork, RecordsTheBargainAndStartsARestUnlessSmartTimingIsOnOrBeingLeft)
{
    const BargainCase c = GetParam();
    f.open();
    entry(0, QStringLiteral("04-05-01 09:15"), utf8("完整休息三分钟"));
    f.setInteger("znzt", c.smartState);

    click("SpeedButton25");

    // The model must hold the znzt value that was stored just before the click, which shows the
    // click re-reads it rather than using the value from open().
    EXPECT_EQ(f.model.settings().smartState, c.smartState) << "read afresh";
    if (c.goesAhead) {
        EXPECT_TRUE(f.dialogs.messages.isEmpty());
        EXPECT_TRUE(f.flag("xxhg"));
        EXPECT_EQ(f.text("jl[0]"), utf8("休息后连续工作一小时"));
        ASSERT_EQ(f.platform.processes.starts.size(), 1);
        // The rest program is "eye" in the directory named by KEWA_HOME, started with no
        // arguments.
        EXPECT_EQ(f.platform.processes.starts[0].program, QDir(install.path()).filePath(QStringLiteral("eye")));
        EXPECT_TRUE(f.platform.processes.starts[0].arguments.isEmpty());
    } else {
        EXPECT_EQ(f.dialogs.messages, QStringList{utf8("智能记时状态下,无需使用此功能!")});
        EXPECT_FALSE(f.flag("xxhg"));
        EXPECT_EQ(f.text("jl[0]"), utf8("完整休息三分钟"));
        EXPECT_TRUE(f.platform.processes.starts.isEmpty());
    }
    // The time stamp of the deposit before stays; nothing is saved or announced.
    EXPECT_EQ(f.text("jls[0]"), QStringLiteral("04-05-01 09:15"));
    EXPECT_TRUE(f.broadcast.codes.isEmpty());
    EXPECT_FALSE(f.flag("xgsz"));
}

// Each instance is named after the row's name field, so results read as
// States/RestThenWork.OrdinarySchedule and so on.
INSTANTIATE_TEST_SUITE_P(States, RestThenWork,
                         ::testing::Values(BargainCase{"OrdinarySchedule", 0, true},
                                           BargainCase{"SmartTimingInForce", 1, false},
                                           BargainCase{"SmartTimingRequested", 2, true},
                                           BargainCase{"LeavingSmartTiming", 3, false}),
                         [](const auto& row) { return std::string(row.param.name); });

// Two clicks start two processes. Switching to SpeedButton2 saves nothing, and an explicit save
// afterwards writes the znzt value of 2 that the clicks read back.
TEST_F(WorkLogFixture, EachClickStartsAnotherRestAndTheRefreshedStateIsWhatTheNextSaveWrites)
{
    f.open();
    f.setInteger("znzt", 2);
    click("SpeedButton25");
    click("SpeedButton25");
    EXPECT_EQ(f.platform.processes.starts.size(), 2);
    f.find<QToolButton>("SpeedButton2")->click(); // nothing saved by switching pages
    ASSERT_TRUE(f.model.saveSettings(kMaximsChanged));
    EXPECT_EQ(f.integer("znzt"), 2);
}

TEST_F(WorkLogFixture, ARestProgramThatCannotBeStartedIsNotReported)
{
    f.open();
    // Even when the process cannot start, no dialog appears and xxhg is still set.
    f.platform.processes.succeed = false;
    click("SpeedButton25");
    EXPECT_TRUE(f.dialogs.messages.isEmpty());
    EXPECT_TRUE(f.flag("xxhg"));
}

} // namespace
} // namespace kewa::options::testing
