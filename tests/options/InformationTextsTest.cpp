// The information page's text builders and the Daytime reply reader, without a display.
#include "kewa/options/NetworkTime.h"
#include "kewa/options/UsageTexts.h"
#include "kewa/options/WorkLogText.h"
#include "kewa/store/DateTime.h"

#include <gtest/gtest.h>

namespace kewa::options {
namespace {

// The Chinese literals in these cases are UTF-8 bytes, so every expected text is built through
// fromUtf8.
QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

// ---- ratings -------------------------------------------------------------------------

struct RatingCase {
    const char* name;
    // selfControlWord reads the broken runs, runs minus completeRests, over runs.
    // bootFrequencyWord reads boots over runs. For example, 10 runs with 9 complete and 1 boot is
    // 0.1 on both.
    qint32 runs, completeRests, boots;
    const char* selfControl;
    const char* bootFrequency;
};

class Ratings : public ::testing::TestWithParam<RatingCase> {};

TEST_P(Ratings, BandsOfTheStoredRatios)
{
    const RatingCase c = GetParam();
    EXPECT_EQ(selfControlWord(c.runs, c.completeRests), utf8(c.selfControl));
    // In ExactlyOne both ratios are 1.0. Self-control shows the same word as at 0.85, and boots
    // the same word as at 0.6. AboveOne, at 11/10, is the first row where the boot word changes
    // again.
    EXPECT_EQ(bootFrequencyWord(c.boots, c.runs), utf8(c.bootFrequency));
}

// A ratio of exactly one of the thresholds 0.1, 0.3, 0.6, 0.85 takes the band above it;
// 1.0 is exact and stays in its band.
INSTANTIATE_TEST_SUITE_P(
    Bands, Ratings,
    ::testing::Values(RatingCase{"NoneBroken", 10, 10, 0, "自控能力强,", "开机控制好"},
                      RatingCase{"BelowOneTenth", 100, 91, 9, "自控能力强,", "开机控制好"},
                      RatingCase{"ExactlyOneTenth", 10, 9, 1, "自控力较强,", "开机不频繁"},
                      RatingCase{"ExactlyThreeTenths", 10, 7, 3, "自控力尚可,", "开机较频繁"},
                      RatingCase{"ExactlySixTenths", 10, 4, 6, "自控力较弱,", "开机显频繁"},
                      RatingCase{"BetweenSixTenthsAnd085", 100, 16, 84, "自控力较弱,", "开机显频繁"},
                      RatingCase{"Exactly085", 20, 3, 17, "自控能力差,", "开机显频繁"},
                      RatingCase{"ExactlyOne", 10, 0, 10, "自控能力差,", "开机显频繁"},
                      RatingCase{"AboveOne", 10, 0, 11, "自控能力差,", "开机控制差"},
                      RatingCase{"MoreCompleteThanRuns", 10, 12, -1, "自控能力强,", "开机控制好"}),
    [](const auto& row) { return std::string(row.param.name); });

// ---- runs label ------------------------------------------------------------------------

struct RunsCase {
    const char* name;
    qint32 runs, completeRests;
    const char* text; // nullptr: left as it was
};

class RunsLabel : public ::testing::TestWithParam<RunsCase> {};

// The cases are named by the characters in both numbers together, sign included: -123 and 100 make
// seven. At four, six and eight characters the fixed wording loses one more character each time,
// and at thirteen no text is returned.
TEST_P(RunsLabel, ShortensAsTheNumbersGrow)
{
    const RunsCase c = GetParam();
    const std::optional<QString> text = runsText(c.runs, c.completeRests);
    if (c.text)
        EXPECT_EQ(text, utf8(c.text));
    else
        EXPECT_FALSE(text.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Digits, RunsLabel,
    ::testing::Values(RunsCase{"Two", 0, 0, "软件在0次运行中起到保护作用0次"},
                      RunsCase{"Three", 10, 9, "软件在10次运行中起到保护作用9次"},
                      RunsCase{"Four", 10, 10, "软件10次运行中起到保护作用10次"},
                      RunsCase{"Five", 100, 99, "软件100次运行中起到保护作用99次"},
                      RunsCase{"Six", 123, 100, "软件123次运行中起保护作用100次"},
                      RunsCase{"SevenWithASign", -123, 100, "软件-123次运行中起保护作用100次"},
                      RunsCase{"Eight", 1000, 1000, "软件1000次运行起保护作用1000次"},
                      RunsCase{"Twelve", 123456, 123456, "软件123456次运行起保护作用123456次"},
                      RunsCase{"Thirteen", 1234567, 123456, nullptr}),
    [](const auto& row) { return std::string(row.param.name); });

// ---- the page's texts ------------------------------------------------------------------

Settings statistics()
{
    // These statistics feed every text test below, so a change here changes all their expected
    // strings.
    Settings s;
    s.runs = 12;
    s.completeRests = 11;
    s.boots = 5;
    s.workMinutes = 59;
    s.lastRun = QStringLiteral("04-04-30 17:02");
    s.installDate = QStringLiteral("2004-04-22");
    s.referenceTime = store::toDayCount(QDateTime(QDate(2004, 5, 1), QTime(8, 0)));
    s.minutesToNextRest = 75;
    s.restLengthNumeral = QStringLiteral("五");
    s.intervalChoice = 8;
    s.setMinute = 20;
    return s;
}

TEST(UsageTexts, StatisticsHintHasFourLinesJoinedByCarriageReturns)
{
    // workMinutes of 59 shows as 0 hours, so minutes are truncated to whole hours. The final 1
    // matches runs minus completeRests, 12 - 11.
    EXPECT_EQ(usageTexts(statistics()).statisticsHint,
              utf8("  软件安装以来  \r您累计开机5次\r电脑工作0小时\r输密码退出1次"));
}

TEST(UsageTexts, NextRunIsTheReferenceTimePlusTheMinutesLeft)
{
    const UsageTexts t = usageTexts(statistics());
    EXPECT_FALSE(t.firstUse);
    // The reference time 2004-05-01 08:00 plus 75 minutes gives 09:15, shown as yy-MM-dd hh:mm.
    EXPECT_EQ(t.nextRun, utf8("软件下次将于04-05-01 09:15工作"));
    EXPECT_EQ(t.installation, utf8("<Tovana>安装于2004-04-22"));
    EXPECT_EQ(t.lastRun, utf8("软件上次运行于04-04-30 17:02"));
    // Self-control is 1/12, about 0.083, below 0.1, so it takes the first band. Boots are 5/12,
    // about 0.42, between 0.3 and 0.6, so they take the same word as the ExactlyThreeTenths row.
    EXPECT_EQ(t.ratings, utf8("退出情况自控能力强,  开机较频繁"));
    EXPECT_EQ(t.schedule, utf8("您设定休息间隔为每小时运行一次,电脑会在第20分钟开始提醒您休息五分"));
}

TEST(UsageTexts, WithoutALastRunTheFirstUseFormShowsTheFirstRestAnHourAfterTheReference)
{
    Settings s = statistics();
    s.lastRun.clear();
    const UsageTexts t = usageTexts(s);
    EXPECT_TRUE(t.firstUse);
    // With lastRun empty, the time shown is the reference plus one hour, 09:00, not plus
    // minutesToNextRest.
    EXPECT_EQ(t.lastRun, utf8("第一次休息时间是04-05-01 09:00"));
    EXPECT_EQ(t.installation, utf8("Tovana刚刚安装于2004-04-22"));
}

// ---- work log --------------------------------------------------------------------------

TEST(WorkLogText, OldestFirstJoinedBySingleCarriageReturns)
{
    // Slot 9 is printed first and slot 0 last. Empty slots print as six spaces, a filled slot as
    // its time, six spaces and its text. The ten lines are joined by \r with none at the end.
    WorkLog log;
    log[0] = {QStringLiteral("04-05-01 09:15"), utf8("完整休息三分钟")};
    log[9] = {QStringLiteral("04-04-22 15:10"), utf8("联网矫正时间")};
    const QString blank = QStringLiteral("      ");
    QStringList lines{QStringLiteral("04-04-22 15:10      ") + utf8("联网矫正时间")};
    for (int i = 0; i < 8; ++i)
        lines.append(blank);
    lines.append(QStringLiteral("04-05-01 09:15      ") + utf8("完整休息三分钟"));
    EXPECT_EQ(workLogText(log), lines.join(u'\r'));
}

// ---- Daytime replies ---------------------------------------------------------------------

TEST(DaytimeReply, ReadsCharactersEightToTwentyFourAsUtc)
{
    // The leading "\n59999 " takes seven characters, so the 17 characters "23-02-25 12:34:56" come
    // next. The two-digit year 23 is read as 2023.
    const DaytimeReading reading =
        readDaytimeReply("\n59999 23-02-25 12:34:56 00 0 0 123.4 UTC(NIST) * \n", false);
    ASSERT_EQ(reading.outcome, DaytimeReading::Outcome::Time);
    EXPECT_EQ(reading.utc, QDateTime(QDate(2023, 2, 25), QTime(12, 34, 56), Qt::UTC));
}

TEST(DaytimeReply, WaitsForTheCharactersItNeedsUnlessTheServerHasEnded)
{
    // Here the reply is one character short. It counts as incomplete while the server may still
    // send more, and as garbled once the server has ended. With all 24 characters present the
    // ending does not matter.
    EXPECT_EQ(readDaytimeReply("\n59999 23-02-25 12:34:5", false).outcome, DaytimeReading::Outcome::Incomplete);
    EXPECT_EQ(readDaytimeReply("\n59999 23-02-25 12:34:5", true).outcome, DaytimeReading::Outcome::Garbled);
    EXPECT_EQ(readDaytimeReply("\n59999 23-02-25 12:34:56", true).outcome, DaytimeReading::Outcome::Time);
}

struct GarbledCase {
    const char* name;
    QByteArray reply;
    const char* error;
};

class GarbledReply : public ::testing::TestWithParam<GarbledCase> {};

TEST_P(GarbledReply, IsAConversionErrorNamingWhatWasRead)
{
    const DaytimeReading reading = readDaytimeReply(GetParam().reply, true);
    EXPECT_EQ(reading.outcome, DaytimeReading::Outcome::Garbled);
    // The error quotes at most the 17 characters read from the expected place. TooShort quotes
    // only the "23-02" it got, and OtherLayout quotes whatever text stands at that place.
    EXPECT_EQ(reading.error, QString::fromUtf8(GetParam().error));
    EXPECT_FALSE(reading.utc.isValid());
}

INSTANTIATE_TEST_SUITE_P(
    Replies, GarbledReply,
    ::testing::Values(GarbledCase{"Empty", QByteArray(), "“”不是有效的日期和时间"},
                      GarbledCase{"TooShort", "\n59999 23-02", "“23-02”不是有效的日期和时间"},
                      GarbledCase{"MonthThirteen", "\n59999 23-13-25 12:34:56 00", "“23-13-25 12:34:56”不是有效的日期和时间"},
                      GarbledCase{"FebruaryThirtieth", "\n59999 23-02-30 12:34:56 00", "“23-02-30 12:34:56”不是有效的日期和时间"},
                      GarbledCase{"Hour24", "\n59999 23-02-25 24:00:00 00", "“23-02-25 24:00:00”不是有效的日期和时间"},
                      GarbledCase{"Signs", "\n59999 23-+2-25 12:34:56 00", "“23-+2-25 12:34:56”不是有效的日期和时间"},
                      GarbledCase{"OtherLayout", "Saturday, February 25, 2023 12:34:56-UTC",
                                  "“y, February 25, 2”不是有效的日期和时间"},
                      GarbledCase{"Binary", QByteArray("\x00\xff\x01\x80\x7f\x1b\x00\xfe\xfd\x02\x03\x04\x05\x06\x07\x08\x09"
                                                       "\x0a\x0b\x0c\x0d\x0e\x0f\x10\x11",
                                                       25),
                                  "“?????????????????" "”不是有效的日期和时间"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(DaytimeReply, TheShownTextCarriesBothTimesWithTheirCentury)
{
    const QDateTime utc(QDate(2023, 2, 25), QTime(12, 34, 57), Qt::UTC);
    // The second argument is the local time to show, here utc plus 8 hours. Both times are printed
    // with four-digit years, unlike the reply's two.
    EXPECT_EQ(replyText(utc, utc.addSecs(8 * 3600)),
              utf8("此刻 格林威治时间: 2023-02-25 12:34:57    北京时间: 2023-02-25 20:34:57"));
}

struct WaitCase {
    const char* name;
    // secondsBetween truncates each counter reading to whole seconds before subtracting. In
    // EachTruncated, 1900 becomes 1 and 43000 becomes 43, giving 42, although 41.1 seconds passed.
    // In NoTime both 7300 and 7900 become 7.
    quint32 replyMs, clickMs;
    qint64 seconds;
};

class WaitBetween : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitBetween, CountsWholeSecondsOfTheCounter)
{
    EXPECT_EQ(secondsBetween(GetParam().replyMs, GetParam().clickMs), GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(
    Counter, WaitBetween,
    ::testing::Values(WaitCase{"Even", 5000, 47000, 42}, WaitCase{"EachTruncated", 1900, 43000, 42},
                      WaitCase{"NoTime", 7300, 7900, 0},
                      WaitCase{"TwoHoursAndMore", 1000, 1000 + 7384000, 7384},
                      WaitCase{"AcrossTheWrap", 4294967000u, 41704u, 42}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(DaytimeServer, TheEnvironmentNamesTheServerAndTheTimeOut)
{
    // Unsetting first keeps variables from the environment running the test out of the default
    // check. They are unset again at the end so later tests in the process see the defaults.
    qunsetenv("KEWA_DAYTIME_HOST");
    qunsetenv("KEWA_DAYTIME_PORT");
    qunsetenv("KEWA_DAYTIME_TIMEOUT_MS");
    DaytimeServer server = DaytimeServer::fromEnvironment();
    EXPECT_EQ(server.host, QStringLiteral("time.nist.gov"));
    EXPECT_EQ(server.port, 13);
    EXPECT_EQ(server.timeoutMs, 30000);

    qputenv("KEWA_DAYTIME_HOST", "127.0.0.1");
    qputenv("KEWA_DAYTIME_PORT", "10013");
    qputenv("KEWA_DAYTIME_TIMEOUT_MS", "250");
    server = DaytimeServer::fromEnvironment();
    EXPECT_EQ(server.host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(server.port, 10013);
    EXPECT_EQ(server.timeoutMs, 250);
    qunsetenv("KEWA_DAYTIME_HOST");
    qunsetenv("KEWA_DAYTIME_PORT");
    qunsetenv("KEWA_DAYTIME_TIMEOUT_MS");
}

} // namespace
} // namespace kewa::options
