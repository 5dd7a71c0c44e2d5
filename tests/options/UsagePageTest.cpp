// The usage information page as the user sees it after clicking its page button.
#include "OptionsFixture.h"

#include "kewa/options/InformationPage.h"
#include "kewa/store/DateTime.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

namespace kewa::options::testing {
namespace {

// Turns a UTF-8 literal into a QString for exact comparison with label texts.
QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

// Converts a date and time to the store's day count, the form setDateTime takes for dqb.
double dayCount(int year, int month, int day, int hour, int minute)
{
    return store::toDayCount(QDateTime(QDate(year, month, day), QTime(hour, minute)));
}

// A plain helper rather than a gtest fixture. Each test builds its own, so the parameterised
// suites can use it alongside TestWithParam.
struct UsagePageFixture {
    OptionsFixture f;

    // Stores the four values the page's statistics read: zhen runs, chg complete rests, kaiji
    // boots and the scxx last-run text.
    void statistics(qint32 runs, qint32 completeRests, qint32 boots, const QString& lastRun)
    {
        f.setInteger("zhen", runs);
        f.setInteger("chg", completeRests);
        f.setInteger("kaiji", boots);
        f.setText("scxx", lastRun);
    }

    void open()
    {
        f.open();
        // Fails the test at once if the model did not load, then shows the window before any page
        // switch.
        ASSERT_TRUE(f.model.isLoaded());
        f.window->show();
    }

    // Each switch to the page runs its show handler.
    void showPage()
    {
        // Switching to SpeedButton2's page first makes the click on SpeedButton6 a real switch
        // every time, so the show handler runs even when page 6 was already active.
        f.find<QToolButton>("SpeedButton2")->click();
        f.find<QToolButton>("SpeedButton6")->click();
        ASSERT_EQ(f.window->activePage()->objectName(), QStringLiteral("TabSheet6"));
    }

    QLabel* label(const char* name) { return f.find<QLabel>(name); }
    QString text(const char* name) { return label(name)->text(); }
    QString box() { return f.find<QLineEdit>("Edit5")->text(); }
    // The model's in-memory settings. Tests change them directly to see what the next showing does
    // without touching the store.
    Settings& memory() { return f.model.settings(); }
};

// ---- runs and ratings ------------------------------------------------------------------

struct StatisticsCase {
    const char* name;
    qint32 runs, completeRests, boots;
    const char* runsLabel;
    const char* ratings;
};

class UsageStatistics : public ::testing::TestWithParam<StatisticsCase> {};

TEST_P(UsageStatistics, RunsAndRatings)
{
    const StatisticsCase c = GetParam();
    UsagePageFixture page;
    page.statistics(c.runs, c.completeRests, c.boots, QStringLiteral("04-04-30 17:02"));
    page.open();
    page.showPage();
    EXPECT_EQ(page.text("Label30"), utf8(c.runsLabel));
    // Fewer than ten runs give the neutral line instead of a rating, and no message box may
    // appear.
    EXPECT_EQ(page.text("Label5"), utf8(c.ratings));
    EXPECT_TRUE(page.f.dialogs.messages.isEmpty());
}

// The runs label shortens its wording as the numbers grow. One- and two-digit pairs such as 9/9
// and 10/9 keep 在. Two two-digit counts drop it, and three-digit counts also drop 到.
INSTANTIATE_TEST_SUITE_P(
    Counts, UsageStatistics,
    ::testing::Values(
        StatisticsCase{"NoRuns", 0, 0, 0, "软件在0次运行中起到保护作用0次", "软件将统计休息自控情况和开机频度"},
        StatisticsCase{"NineRuns", 9, 9, 2, "软件在9次运行中起到保护作用9次", "软件将统计休息自控情况和开机频度"},
        StatisticsCase{"TenRunsNineComplete", 10, 9, 2, "软件在10次运行中起到保护作用9次",
                       "退出情况自控力较强,  开机不频繁"},
        StatisticsCase{"TenRunsTenCompleteTenBoots", 10, 10, 10, "软件10次运行中起到保护作用10次",
                       "退出情况自控能力强,  开机显频繁"},
        StatisticsCase{"MoreCompleteThanRuns", 10, 12, 1, "软件10次运行中起到保护作用12次",
                       "退出情况自控能力强,  开机不频繁"},
        StatisticsCase{"ThreeDigitCounts", 123, 100, 50, "软件123次运行中起保护作用100次",
                       "退出情况自控力较强,  开机较频繁"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(UsagePage, NumbersTooLongForTheRunsLabelLeaveItAsItWas)
{
    UsagePageFixture page;
    page.statistics(12, 11, 3, QStringLiteral("04-04-30 17:02"));
    page.open();
    page.showPage();
    // The memory values are changed after the first showing. At seven and six digits no wording
    // fits, so the second showing keeps the 12/11 text.
    page.memory().runs = 1234567;
    page.memory().completeRests = 123456;
    page.showPage();
    EXPECT_EQ(page.text("Label30"), utf8("软件12次运行中起到保护作用11次"));
}

// ---- first use -------------------------------------------------------------------------

struct FirstUseCase {
    const char* name;
    qint32 runs;
    const char* lastRun;
};

class FirstUse : public ::testing::TestWithParam<FirstUseCase> {};

TEST_P(FirstUse, ShowsTheInstallationTextsAndTheFirstRestAnHourAfterTheReference)
{
    UsagePageFixture page;
    // Either no runs or an empty last-run text counts as first use.
    page.statistics(GetParam().runs, 0, 1, utf8(GetParam().lastRun));
    page.f.setText("rjaz", QStringLiteral("2004-04-22"));
    page.f.setDateTime("dqb", dayCount(2004, 5, 1, 8, 0));
    page.open();
    page.showPage();
    EXPECT_EQ(page.text("Label5"), utf8("软件将统计休息自控情况和开机频度"));
    EXPECT_EQ(page.text("Label29"), utf8("Tovana刚刚安装于2004-04-22"));
    // The first rest is an hour after dqb: 08:00 on 2004-05-01 gives 09:00.
    EXPECT_EQ(page.text("Label1"), utf8("第一次休息时间是04-05-01 09:00"));
    EXPECT_EQ(page.box(), utf8("间隔时间预设一小时.建议您除修改间隔外,应在休息一次后再设置各种属性"));
    EXPECT_EQ(page.f.find<QLineEdit>("Edit5")->cursorPosition(), 0) << "the box shows the text's start";
    EXPECT_EQ(page.text("Label4"), utf8("提示下次休息时间及剩余时间"));
    EXPECT_EQ(page.text("Label3"), utf8("软件预设定三分休息时,随机显示精美图片和背景音乐.您也可下次重新设置"));
}

INSTANTIATE_TEST_SUITE_P(Stores, FirstUse,
                         ::testing::Values(FirstUseCase{"NoRuns", 0, "04-04-30 17:02"},
                                           FirstUseCase{"NoLastRun", 5, ""}),
                         [](const auto& row) { return std::string(row.param.name); });

// ---- the statistics form -----------------------------------------------------------------

TEST(UsagePage, StatisticsFormShowsTheLastAndNextRunAndTheHintInFourLines)
{
    UsagePageFixture page;
    page.statistics(12, 11, 5, QStringLiteral("04-04-30 17:02"));
    page.f.setInteger("sjzj", 59);
    page.f.setText("rjaz", QStringLiteral("2004-04-22"));
    page.f.setDateTime("dqb", dayCount(2004, 5, 1, 8, 0));
    page.f.setInteger("sysj", 75);
    page.open();
    page.showPage();
    EXPECT_EQ(page.text("Label29"), utf8("<Tovana>安装于2004-04-22"));
    EXPECT_EQ(page.text("Label1"), utf8("软件上次运行于04-04-30 17:02"));
    // The next run is dqb plus sysj minutes: 08:00 plus 75 gives 09:15.
    EXPECT_EQ(page.text("Label4"), utf8("软件下次将于04-05-01 09:15工作"));
    // The password-exit count in the tip is runs minus complete rests, 12 - 11 = 1. kaiji gives
    // the 5 boots, and sjzj 59 gives 0 hours.
    EXPECT_EQ(page.label("Label5")->toolTip(), utf8("  软件安装以来  \n您累计开机5次\n电脑工作0小时\n输密码退出1次"));
    EXPECT_EQ(page.label("Label29")->toolTip(), utf8("点击,可显示当前基准时间!"));
    EXPECT_EQ(page.label("Label4")->toolTip(), utf8("点击,可显示离下次休息还有多少时间!"));
    EXPECT_EQ(page.label("Label5")->toolTipDuration(), 4000);
}

struct ContentCase {
    const char* name;
    qint32 music, picture, screenSaver;
    const char* text; // nullptr: left as it was
};

class RestContentLine : public ::testing::TestWithParam<ContentCase> {};

TEST_P(RestContentLine, TellsTheRestLengthAndContent)
{
    const ContentCase c = GetParam();
    UsagePageFixture page;
    page.statistics(12, 11, 5, QStringLiteral("04-04-30 17:02"));
    // With no music, picture or screen saver, a five-minute rest gets the quiet-rest line asserted
    // below.
    page.f.setInteger("xxsj", 5);
    page.f.setInteger("bj", 0);
    page.f.setFlag("tpbj", false);
    page.f.setFlag("yybj", false);
    page.open();
    page.showPage();
    const QString before = page.text("Label3");
    ASSERT_EQ(before, utf8("您选定在五分钟休息时间,静静休息一会儿,这是专家推荐的最佳休息方案"));
    page.memory().musicPart = c.music;
    page.memory().picturePart = c.picture;
    page.memory().screenSaverPart = c.screenSaver;
    page.showPage();
    // A picture together with a screen saver has no line of its own, so the earlier text stays.
    EXPECT_EQ(page.text("Label3"), c.text ? utf8(c.text) : before);
}

INSTANTIATE_TEST_SUITE_P(
    Content, RestContentLine,
    ::testing::Values(
        ContentCase{"Music", 1, 0, 0, "您选定在五分钟休息时间,欣赏您所喜爱的背景音乐,您也可重新选择设置"},
        ContentCase{"Picture", 0, 2, 0, "您选定在五分钟休息时间,播放您喜爱的Flash动画,您也可重新选择设置"},
        ContentCase{"PictureAndMusic", 1, 2, 0, "您选定在五分钟休息时间,欣赏Flash动画和背景音乐,您也可重新选择设置"},
        ContentCase{"ScreenSaver", 0, 0, 4, "您选定在五分钟休息时间,播放您所喜爱的屏幕保护,您也可重新选择设置"},
        ContentCase{"ScreenSaverAndMusic", 1, 0, 4,
                    "您选定在五分钟休息时间,电脑屏幕保护,闭目欣赏背景音乐,当会儿活神仙"},
        ContentCase{"PictureAndScreenSaver", 0, 2, 4, nullptr}),
    [](const auto& row) { return std::string(row.param.name); });

struct ScheduleCase {
    const char* name;
    qint32 smartState, choice, setMinute;
    const char* text; // nullptr: left as it was
};

class ScheduleBox : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(ScheduleBox, DescribesTheScheduleInForce)
{
    const ScheduleCase c = GetParam();
    UsagePageFixture page;
    page.statistics(12, 11, 5, QStringLiteral("04-04-30 17:02"));
    // jiange 1 gives the 30-minute text asserted below.
    page.f.setInteger("jiange", 1);
    page.open();
    page.showPage();
    const QString before = page.box();
    ASSERT_EQ(before, utf8("您设定休息间隔为30分钟,电脑启动后每隔30分钟,提醒督促您休息三分钟"));
    page.memory().smartState = c.smartState;
    page.memory().intervalChoice = c.choice;
    page.memory().setMinute = c.setMinute;
    page.showPage();
    // The nullptr rows, choice 0 and choice 9 with smartState 0 or 2, leave the box as it was.
    EXPECT_EQ(page.box(), c.text ? utf8(c.text) : before);
}

INSTANTIATE_TEST_SUITE_P(
    Schedules, ScheduleBox,
    ::testing::Values(
        ScheduleCase{"SmartTimingInForce", 1, 4, 0, "您设定智能计时,连续工作45分钟休息三分钟,若四分钟无操作就重新计时"},
        ScheduleCase{"FortyFive", 0, 2, 0, "您设定休息间隔为45分钟,电脑启动后每隔45分钟,提醒督促您休息三分钟"},
        ScheduleCase{"Ninety", 3, 6, 0, "您设定休息间隔为90分钟,电脑启动后每隔90分钟,提醒督促您休息三分钟"},
        ScheduleCase{"OnTheHour", 0, 7, 0, "您设定休息间隔为每小时运行一次,电脑会在每小时整点提醒您休息三分"},
        ScheduleCase{"FromTheSetMinute", 0, 8, 20,
                     "您设定休息间隔为每小时运行一次,电脑会在第20分钟开始提醒您休息三分"},
        ScheduleCase{"NoChoiceYet", 0, 0, 0, nullptr},
        ScheduleCase{"SmartTimingNotInForce", 0, 9, 0, nullptr},
        ScheduleCase{"SmartTimingRequested", 2, 9, 0, nullptr}),
    [](const auto& row) { return std::string(row.param.name); });

// ---- the two labels that read the store again ------------------------------------------------

TEST(UsagePage, ClickedLabelsReadTheStoreAgainAndTheNextShowingUsesWhatTheyRead)
{
    UsagePageFixture page;
    page.statistics(12, 11, 5, QStringLiteral("04-04-30 17:02"));
    page.open();
    page.showPage();
    // The resident timer moves on after the settings program has loaded.
    page.f.setDateTime("dqb", dayCount(2004, 5, 1, 8, 0));
    page.f.setInteger("sysj", 75);

    // Clicking Label29 reads dqb from the store again and switches its tip to the prompt for
    // another click.
    QTest::mouseClick(page.label("Label29"), Qt::LeftButton);
    EXPECT_EQ(page.text("Label29"), utf8("当前基准时间为04-05-01 08:00"));
    EXPECT_EQ(page.label("Label29")->toolTip(), utf8("再点击,显示此刻基准时间!"));
    QTest::mouseClick(page.label("Label4"), Qt::LeftButton);
    EXPECT_EQ(page.text("Label4"), utf8("此刻离下次休息还有75分钟"));
    EXPECT_EQ(page.label("Label4")->toolTip(), utf8("再点击,显示此刻离下次休息剩余时间"));

    // Another click reads sysj again, so 42 replaces 75.
    page.f.setInteger("sysj", 42);
    QTest::mouseClick(page.label("Label4"), Qt::LeftButton);
    EXPECT_EQ(page.text("Label4"), utf8("此刻离下次休息还有42分钟"));

    page.showPage();
    // The next showing uses the value the click read: 08:00 plus 42 minutes gives 08:42.
    EXPECT_EQ(page.text("Label4"), utf8("软件下次将于04-05-01 08:42工作"));
    EXPECT_TRUE(page.f.dialogs.messages.isEmpty());
    EXPECT_TRUE(page.f.broadcast.codes.isEmpty()) << "reading is not a change";
}

TEST(UsagePage, AMissingValueIsReportedAndLeavesTheLabelAndItsHint)
{
    UsagePageFixture page;
    page.statistics(12, 11, 5, QStringLiteral("04-04-30 17:02"));
    page.open();
    page.showPage();
    const QString before = page.text("Label4");
    // With sysj removed, the click reports the failed read by its key and leaves both the label
    // and its first tip.
    page.f.store.remove(QStringLiteral("sysj"));
    QTest::mouseClick(page.label("Label4"), Qt::LeftButton);
    EXPECT_EQ(page.f.dialogs.messages, QStringList{QStringLiteral("Failed to get data for 'sysj'")});
    EXPECT_EQ(page.text("Label4"), before);
    EXPECT_EQ(page.label("Label4")->toolTip(), utf8("点击,可显示离下次休息还有多少时间!"));
}

// ---- as it looks -------------------------------------------------------------------------

TEST(UsagePage, KeepsAPictureOfThePage)
{
    UsagePageFixture page;
    page.statistics(123, 100, 50, QStringLiteral("04-04-30 17:02"));
    // Three-digit counts and a large sjzj, so the picture shows the shortest runs wording.
    page.f.setInteger("sjzj", 6000);
    page.f.setText("rjaz", QStringLiteral("2004-04-22"));
    page.f.setDateTime("dqb", dayCount(2004, 5, 1, 8, 0));
    page.open();
    page.showPage();
    // The grab is checked even without KEWA_ARTIFACTS; only saving the picture depends on it.
    const QImage shot = page.f.window->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    const QString folder = qEnvironmentVariable("KEWA_ARTIFACTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder + QStringLiteral("/options"));
        EXPECT_TRUE(shot.save(folder + QStringLiteral("/options/TabSheet6-statistics.png")));
    }
}

} // namespace
} // namespace kewa::options::testing
