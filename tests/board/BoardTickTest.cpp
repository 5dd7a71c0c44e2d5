/*
 * Drives the message board tick by tick to check the clock fields, the remaining rest time, the
 * layout for each screen width, and the reminder sentence with its timing. Composition runs only
 * at ticks 17 through 167, every fifteen ticks, and the last sentence then stays.
 */
#include "BoardFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

using board_test::Board;

namespace {

// --- The clock: local time plus the correction, cut into date, hour-minute and seconds.

struct ClockCase {
    const char* name;
    QDateTime local;
    // Days added to the local time; fractions give seconds, so 20.0 / 86400.0 is twenty seconds.
    double correctionDays;
    const char* date;
    const char* hourMinute;
    const char* second;
};

// Names each parameterised case by its name field in the test output.
void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class BoardClock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(BoardClock, ShowsTheCorrectedTimeWithTwoDigitFields)
{
    const ClockCase& c = GetParam();
    auto settings = Board::defaultSettings();
    settings.clockCorrection = c.correctionDays;
    Board board(settings);
    board.clock.set(c.local);
    // The clock fields are filled from the first tick, unlike the reminder, which waits for tick
    // 17.
    board.tickAt(1);
    EXPECT_EQ(board.form->date()->text().toStdString(), c.date);
    EXPECT_EQ(board.form->hourMinute()->text().toStdString(), c.hourMinute);
    EXPECT_EQ(board.form->seconds()->text().toStdString(), c.second);
    // The health note and the OK mark are fixed texts, set on the same tick as the clock.
    EXPECT_EQ(board.form->healthNote()->text().toStdString(), "为了健康请休息");
    EXPECT_EQ(board.form->okMark()->text().toStdString(), " OK");
}

// One minute behind at 00:00:30 gives 23:59:30 on the previous day. A correction that is not a
// number, or that would leave years 1 to 9999, leaves the local time shown. A correction of
// -731701 days still lands inside year one, so it is applied.
INSTANTIATE_TEST_SUITE_P(
    Times, BoardClock,
    ::testing::Values(
        ClockCase{"uncorrected", QDateTime(QDate(2004, 5, 1), QTime(8, 5, 9)), 0.0, "2004年05月01日", "08时05分", "09秒"},
        ClockCase{"half_a_day_ahead", QDateTime(QDate(2004, 4, 30), QTime(20, 5, 9)), 0.5, "2004年05月01日", "08时05分",
                  "09秒"},
        ClockCase{"a_minute_behind_across_midnight", QDateTime(QDate(2004, 5, 1), QTime(0, 0, 30)), -60.0 / 86400.0,
                  "2004年04月30日", "23时59分", "30秒"},
        ClockCase{"a_second_ahead_into_the_new_year", QDateTime(QDate(2004, 12, 31), QTime(23, 59, 59)), 1.0 / 86400.0,
                  "2005年01月01日", "00时00分", "00秒"},
        // A damaged correction must not blank the clock: the local time stands.
        ClockCase{"not_a_number", QDateTime(QDate(2004, 5, 1), QTime(8, 5, 9)), std::nan(""), "2004年05月01日", "08时05分",
                  "09秒"},
        ClockCase{"far_beyond_any_date", QDateTime(QDate(2004, 5, 1), QTime(8, 5, 9)), 1e300, "2004年05月01日", "08时05分",
                  "09秒"},
        // Years outside 1-9999 would shift every field cut from the clock text.
        ClockCase{"back_before_year_one", QDateTime(QDate(2004, 5, 1), QTime(8, 5, 9)), -1000000.0, "2004年05月01日",
                  "08时05分", "09秒"},
        ClockCase{"on_past_year_9999", QDateTime(QDate(2004, 5, 1), QTime(8, 5, 9)), 3000000.0, "2004年05月01日",
                  "08时05分", "09秒"},
        ClockCase{"early_in_year_one", QDateTime(QDate(2004, 5, 1), QTime(8, 5, 9)), -731701.0, "0001年01月01日",
                  "08时05分", "09秒"},
        // The correction moves the wall clock as day counts add; a daylight-saving change
        // (here the hour 02:00-03:00 of 28 March 2004 that the local clock skips) is not
        // looked at, as in the work log's stamps.
        ClockCase{"into_the_skipped_hour", QDateTime(QDate(2004, 3, 28), QTime(1, 59, 50)), 20.0 / 86400.0,
                  "2004年03月28日", "02时00分", "10秒"},
        ClockCase{"back_across_the_skipped_hour", QDateTime(QDate(2004, 3, 28), QTime(3, 0, 5)), -3600.0 / 86400.0,
                  "2004年03月28日", "02时00分", "05秒"}),
    [](const auto& row) { return std::string(row.param.name); });

// --- The remaining time, in whole minutes and seconds without leading zeros.

struct RemainingCase {
    int restSeconds;
    int elapsed;
    const char* text;
};

void PrintTo(const RemainingCase& c, std::ostream* os) { *os << c.restSeconds << " - " << c.elapsed; }

class BoardRemainingTime : public ::testing::TestWithParam<RemainingCase> {};

TEST_P(BoardRemainingTime, ShowsMinutesAndSeconds)
{
    auto settings = Board::defaultSettings();
    settings.restSeconds = GetParam().restSeconds;
    Board board(settings);
    // The remaining time is restSeconds less the elapsed tick count, split into minutes and
    // seconds: 180 - 174 = 6 gives 0分6秒, and 245 - 0 gives 4分5秒.
    board.tickAt(GetParam().elapsed);
    EXPECT_EQ(board.form->remaining()->text().toStdString(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Seconds, BoardRemainingTime,
                         ::testing::Values(RemainingCase{300, 120, "3分0秒"}, RemainingCase{245, 0, "4分5秒"},
                                           RemainingCase{180, 1, "2分59秒"}, RemainingCase{180, 174, "0分6秒"},
                                           RemainingCase{480, 0, "8分0秒"}));

// --- Layout by screen width; other widths keep the design positions.

struct LayoutCase {
    int width;
    // Expected lefts of the right-hand column (health note, remaining time, OK mark) and expected
    // tops of the reminder and the status line.
    int label2Left, label6Left, label7Left, label3Top, label8Top;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << "width " << c.width; }

class BoardLayoutByWidth : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(BoardLayoutByWidth, PlacesTheColumnAndTheBottomLines)
{
    const LayoutCase& c = GetParam();
    Board board(Board::defaultSettings(), c.width);
    // Checked at tick 17, the first composition tick, when the bottom lines have text.
    board.tickAt(17);
    const auto& f = *board.form;
    EXPECT_EQ(f.healthNote()->pos(), QPoint(c.label2Left, 16));
    EXPECT_EQ(f.remaining()->pos(), QPoint(c.label6Left, 40));
    EXPECT_EQ(f.okMark()->pos(), QPoint(c.label7Left, 64));
    EXPECT_EQ(f.reminder()->y(), c.label3Top);
    EXPECT_EQ(f.statusLine()->y(), c.label8Top);
    // The left-hand clock column is the same at every width.
    EXPECT_EQ(f.date()->pos(), QPoint(16, 16));
    EXPECT_EQ(f.hourMinute()->pos(), QPoint(16, 40));
    EXPECT_EQ(f.seconds()->pos(), QPoint(16, 64));
}

// At 640, 800, 1024 and 1280 the health note sits 100 pixels in from the right edge, so 1024 - 100
// = 924. Widths 1152 and 1920 keep the design spots: the column at 1000 and the bottom lines at
// 548 and 577.
INSTANTIATE_TEST_SUITE_P(Widths, BoardLayoutByWidth,
                         ::testing::Values(LayoutCase{640, 540, 583, 609, 428, 457},
                                           LayoutCase{800, 700, 742, 769, 548, 578},
                                           LayoutCase{1024, 924, 967, 993, 680, 720},
                                           LayoutCase{1280, 1180, 1223, 1249, 900, 950},
                                           LayoutCase{1152, 1000, 1000, 1000, 548, 577},
                                           LayoutCase{1920, 1000, 1000, 1000, 548, 577}),
                         [](const auto& row) { return std::to_string(row.param.width); });

// --- The reminder: composed from the corrected clock, centred by its GB2312 length.

TEST(BoardReminder, CentresTheComposedSentenceAtTick17)
{
    Board board(Board::defaultSettings(), 1024);
    board.clock.set(QDateTime(QDate(2004, 4, 22), QTime(15, 10)));
    // Five hours of uptime in milliseconds, which brings in the five-hour uptime remark.
    board.uptime.set(5u * 3600u * 1000u);
    // Draws for greeting, weather, prefix and advice, in that order.
    board.random.script({5, 3, 5, 10});
    board.tickAt(17);
    // 35 double-byte characters: 70 bytes, 512 - 4 * 70.
    EXPECT_EQ(board.form->reminder()->text().toStdString(),
              "哇噻！多么宜人的天气！开机持续五小时了，建议您，眼睛要紧，休息几分钟。");
    // 680 is the reminder's top at width 1024, as in the layout rows.
    EXPECT_EQ(board.form->reminder()->pos(), QPoint(232, 680));
}

TEST(BoardReminder, LongSentenceAt640StartsLeftOfTheScreen)
{
    Board board(Board::defaultSettings(), 640);
    board.clock.set(QDateTime(QDate(2004, 5, 1), QTime(10, 0)));
    board.uptime.set(5u * 3600u * 1000u);
    board.random.script({13, 6, 6, 2});
    board.tickAt(17);
    // 110 bytes: 320 - 440.
    EXPECT_EQ(board.form->reminder()->text().toStdString(),
              "喂！小明，今天劳动节，今天是周末，天气好人的心情是不是也好？开机持续五小时了，提个建议，一张一弛，乃文武之道。");
    // A negative left is kept, not clamped to zero.
    EXPECT_EQ(board.form->reminder()->x(), -120);
}

TEST(BoardReminder, WeekdayAndFieldsComeFromTheCorrectedClock)
{
    auto settings = Board::defaultSettings();
    settings.clockCorrection = 20.0 / 86400.0;
    Board board(settings);
    board.uptime.set(2u * 3600u * 1000u);
    board.clock.set(QDateTime(QDate(2004, 5, 8), QTime(23, 59, 50))); // Saturday; corrected: Sunday 00:00:10
    board.tickAt(17);
    // Both the weekday phrase and the after-midnight hour phrase follow the corrected time, not
    // the raw clock.
    EXPECT_EQ(board.form->reminder()->text().toStdString(),
              "哎！朋友,今天星期天，气候是不是很宜人！现在都深夜十二点多了！提醒您，夜深了，早点休息去吧。");
}

TEST(BoardReminder, EmptyUntil17ThenEveryFifteenSecondsUntil167)
{
    Board board;
    QStringList shown;
    QStringList statusLines;
    for (int k = 1; k <= 200; ++k) {
        board.random.script({k}); // a fresh draw at every tick, so each composition differs
        board.tickAt(k);
        if (k < 17) {
            EXPECT_TRUE(board.form->reminder()->text().isEmpty()) << k;
            EXPECT_TRUE(board.form->statusLine()->text().isEmpty()) << k;
        }
        // Records only changes of text, so ticks that compose nothing new add no entry.
        if (shown.isEmpty() || shown.last() != board.form->reminder()->text())
            shown.append(board.form->reminder()->text());
        if (k == 167)
            statusLines.append(board.form->statusLine()->text());
    }
    // Compositions at 17, 32, …, 167 make eleven in all: six set A and five set B.
    EXPECT_EQ(shown.size(), 1 + 11); // empty, then one sentence per composition tick
    // The sentence and the set-A line of 167 stay to the end.
    EXPECT_EQ(board.form->reminder()->text(), shown.last());
    EXPECT_EQ(board.form->statusLine()->text(), statusLines.last());
    // 167 is a set A tick, so the run-count line stays shown through tick 200.
    EXPECT_TRUE(board.form->statusLine()->text().startsWith(QStringLiteral("kewa Tovana程序第5次运行")));
}

TEST(BoardReminder, SameCompositionTickSeenTwiceComposesTwice)
{
    Board board;
    board.random.script({0});
    board.tickAt(17);
    const QString first = board.form->reminder()->text();
    board.random.script({5});
    // The composition is chosen by the tick number alone, not by a change since the previous tick.
    board.tickAt(17);
    // Four draws, one per sentence part, as in the composer's own tests.
    EXPECT_EQ(board.random.drawn(), 4);
    EXPECT_NE(board.form->reminder()->text(), first);
}

} // namespace
