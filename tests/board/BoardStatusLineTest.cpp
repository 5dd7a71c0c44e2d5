/*
 * Checks the bottom status line at composition ticks. Set A ticks show the run-count line and set
 * B ticks show the first-run or last-rest line. Each line is placed at half the width, less four
 * pixels per GB2312 byte, plus a fixed offset for its set.
 */
#include "BoardFixture.h"

#include <gtest/gtest.h>

#include <ostream>

using board_test::Board;

namespace {

struct StatusCase {
    const char* name;
    // A run number of 1 gives the first-run text on a set B tick, even with a last rest recorded.
    int runNumber;
    const char* lastRest;
    int width;
    int tick;
    const char* line;
    int left;
};

void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

class BoardStatusLine : public ::testing::TestWithParam<StatusCase> {};

TEST_P(BoardStatusLine, AlternatesRunAndLastRestCentredByLength)
{
    const StatusCase& c = GetParam();
    auto settings = Board::defaultSettings();
    settings.runNumber = c.runNumber;
    settings.lastRestText = QString::fromUtf8(c.lastRest);
    Board board(settings, c.width);
    board.tickAt(c.tick);
    EXPECT_EQ(board.form->statusLine()->text().toStdString(), c.line);
    EXPECT_EQ(board.form->statusLine()->x(), c.left);
}

// Run 1234 at width 800 is three bytes longer, 64 bytes: 400 - 256 + 68 = 212. An empty last rest
// leaves the bare prefix, 43 bytes at width 640: 320 - 172 + 58 = 206.
INSTANTIATE_TEST_SUITE_P(
    Lines, BoardStatusLine,
    ::testing::Values(
        // Set A: run text + hot-key notice, 61 bytes at run 5: 512 - 244 + 68.
        StatusCase{"set_a_run_5_at_1024", 5, "", 1024, 17, "kewa Tovana程序第5次运行       热键Ctrl+Alt+Del和Alt+F4屏蔽！",
                   336},
        StatusCase{"set_a_run_1234_at_800", 1234, "", 800, 167,
                   "kewa Tovana程序第1234次运行       热键Ctrl+Alt+Del和Alt+F4屏蔽！", 400 - 4 * 64 + 68},
        // Set B: first-run text + mouse notice, 55 bytes on the first run: 512 - 220 + 58.
        StatusCase{"set_b_first_run_at_1024", 1, "04-04-22 14:00", 1024, 32,
                   "Tovana 第一次为您服务!       为更好休息，鼠标暂被限制！", 350},
        StatusCase{"set_b_last_rest_at_1280", 7, "04-04-22 14:00", 1280, 62,
                   "上次休息是04-04-22 14:00       为更好休息，鼠标暂被限制！", 640 - 4 * 57 + 58},
        StatusCase{"set_b_without_last_rest_at_640", 7, "", 640, 152, "上次休息是       为更好休息，鼠标暂被限制！",
                   320 - 4 * 43 + 58}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
