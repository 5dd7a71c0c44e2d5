/*
 * Checks the board window itself: which key presses are swallowed, and that the window is
 * frameless, stays on top, fills a 4:3 screen and refuses to close. It also checks the background
 * colour for each width, and the design positions, fonts and colour of the eight labels before any
 * tick.
 */
#include "BoardFixture.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include <ostream>

using board_test::Board;
using kewa::eye::MessageBoard;

namespace {

// --- Keys: only Alt+F4 alone is swallowed.

struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    Qt::MouseButtons buttons;
    bool swallowed;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class BoardKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(BoardKeys, SwallowsAltF4Alone)
{
    const KeyCase& c = GetParam();
    Board board;
    int key = c.key;
    // handleKeyDown takes the key by reference and zeroes it when it swallows the press.
    board.form->handleKeyDown(key, c.modifiers, c.buttons);
    EXPECT_EQ(key, c.swallowed ? 0 : c.key);
}

// Through the window's key event (no mouse button is down here).
class BoardKeyEvents : public ::testing::TestWithParam<KeyCase> {};

TEST_P(BoardKeyEvents, AreAcceptedOnlyWhenSwallowed)
{
    const KeyCase& c = GetParam();
    Board board;
    QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
    QApplication::sendEvent(board.form.get(), &press);
    // The event's accepted state mirrors whether the key was swallowed.
    EXPECT_EQ(press.isAccepted(), c.swallowed);
}

// Only plain Alt+F4 with no mouse button is swallowed; an extra modifier, another key or a held
// button lets the press through.
const KeyCase kKeys[] = {
    {"alt_f4", Qt::Key_F4, Qt::AltModifier, Qt::NoButton, true},
    {"ctrl_alt_f4", Qt::Key_F4, Qt::ControlModifier | Qt::AltModifier, Qt::NoButton, false},
    {"shift_alt_f4", Qt::Key_F4, Qt::ShiftModifier | Qt::AltModifier, Qt::NoButton, false},
    {"f4_alone", Qt::Key_F4, Qt::NoModifier, Qt::NoButton, false},
    {"alt_f3", Qt::Key_F3, Qt::AltModifier, Qt::NoButton, false},
    {"alt_f4_with_a_mouse_button", Qt::Key_F4, Qt::AltModifier, Qt::LeftButton, false},
};
const auto keyName = [](const auto& row) { return std::string(row.param.name); };

INSTANTIATE_TEST_SUITE_P(Keys, BoardKeys, ::testing::ValuesIn(kKeys), keyName);
// The last row needs a mouse button held, which a synthetic key event cannot carry.
INSTANTIATE_TEST_SUITE_P(Keys, BoardKeyEvents, ::testing::ValuesIn(std::begin(kKeys), std::end(kKeys) - 1), keyName);

// --- The window itself.

TEST(BoardWindow, BorderlessFullScreenWithTheDesignCaption)
{
    Board board(Board::defaultSettings(), 1280);
    const MessageBoard& f = *board.form;
    EXPECT_TRUE(f.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("1122"));
    // A width of 1280 gives a height of 960 from the fixture's 4:3 screen, placed at the origin.
    EXPECT_EQ(f.geometry(), QRect(0, 0, 1280, 960));
    // Above the panels; the window manager's full-screen state is seen on real desktops.
    EXPECT_TRUE(f.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(f.isVisible()); // the cover window decides when it is shown
}

TEST(BoardWindow, RefusesToBeClosed)
{
    // Alt+F4 through the window manager arrives as a close request.
    Board board;
    board.form->show();
    // close() returns false when the close event is refused.
    EXPECT_FALSE(board.form->close());
    EXPECT_TRUE(board.form->isVisible());
}

struct ColourCase {
    int width;
    QColor colour;
};

void PrintTo(const ColourCase& c, std::ostream* os) { *os << "width " << c.width; }

class BoardColour : public ::testing::TestWithParam<ColourCase> {};

TEST_P(BoardColour, CreamAt1024And1280ElseLightBlue)
{
    Board board(Board::defaultSettings(), GetParam().width);
    EXPECT_EQ(board.form->palette().color(QPalette::Window), GetParam().colour);
    // The static backgroundColour gives the same colour the constructor put in the palette, so
    // callers can learn it without building a board.
    EXPECT_EQ(MessageBoard::backgroundColour(GetParam().width), GetParam().colour);
}

// Only 1024 and 1280 get the cream colour; 1152, though also wide, falls back to light blue like
// 640 and 800.
INSTANTIATE_TEST_SUITE_P(Widths, BoardColour,
                         ::testing::Values(ColourCase{640, QColor(209, 227, 245)}, ColourCase{800, QColor(209, 227, 245)},
                                           ColourCase{1024, QColor(255, 251, 240)},
                                           ColourCase{1280, QColor(255, 251, 240)},
                                           ColourCase{1152, QColor(209, 227, 245)}),
                         [](const auto& row) { return std::to_string(row.param.width); });

TEST(BoardWindow, RestScreenMaySetTheColour)
{
    Board board(Board::defaultSettings(), 800);
    // A later setBackgroundColour overrides the width-based choice; at 800 the default would be
    // light blue.
    board.form->setBackgroundColour(QColor(255, 251, 240));
    EXPECT_EQ(board.form->palette().color(QPalette::Window), QColor(255, 251, 240));
}

TEST(BoardWindow, LabelsWithDesignPositionsFontsAndNoTextAtStart)
{
    // 1152 is not one of the laid-out widths, so the labels keep their design positions.
    Board board(Board::defaultSettings(), 1152);
    const struct {
        const char* name;
        QPoint pos;
        int pixelSize;
    } labels[] = {{"Label1", {16, 16}, 13}, {"Label2", {1000, 16}, 13}, {"Label3", {88, 548}, 16},
                  {"Label4", {16, 40}, 13}, {"Label5", {16, 64}, 13},   {"Label6", {1000, 40}, 13},
                  {"Label7", {1000, 64}, 13}, {"Label8", {182, 577}, 13}};
    // Label3, the reminder, is the only label at 16 pixels; the rest are 13, on a form font of 11.
    for (const auto& expected : labels) {
        const auto* label = board.form->findChild<QLabel*>(QString::fromLatin1(expected.name));
        ASSERT_NE(label, nullptr) << expected.name;
        EXPECT_EQ(label->pos(), expected.pos) << expected.name;
        EXPECT_EQ(label->font().pixelSize(), expected.pixelSize) << expected.name;
        // Every label shares one teal text colour.
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 128, 128)) << expected.name;
        // No label has text before the first tick.
        EXPECT_TRUE(label->text().isEmpty()) << expected.name;
    }
    EXPECT_EQ(board.form->font().pixelSize(), 11);
}

TEST(BoardWindow, TimerRunsFromCreationAtTheConfiguredInterval)
{
    {
        // KEWA_TICK_MS chooses the tick interval; when it is unset, the interval is 1000 ms.
        qunsetenv("KEWA_TICK_MS");
        Board board;
        EXPECT_EQ(board.form->tickTimer()->objectName(), QStringLiteral("Timer1"));
        EXPECT_EQ(board.form->tickTimer()->interval(), 1000);
    }
    {
        qputenv("KEWA_TICK_MS", "40");
        kewa::testing::FixedClock clock;
        kewa::testing::FixedUptime uptime;
        kewa::testing::ScriptedRandom random;
        kewa::testing::FixedScreenGeometry screen(QSize(1024, 768));
        int elapsed = 0;
        // This elapsed getter counts its own calls, so the ticks advance it without a fixture.
        MessageBoard form(Board::defaultSettings(), [&] { return ++elapsed; }, {clock, uptime, random, screen});
        // The variable is unset right after construction yet the interval stays 40, so it is read
        // once when the board is built.
        qunsetenv("KEWA_TICK_MS");
        EXPECT_TRUE(form.tickTimer()->isActive());
        EXPECT_EQ(form.tickTimer()->interval(), 40);
        // Ticks run by themselves, hidden or not, and reach the first composition.
        const QDeadlineTimer deadline(10000);
        // Spins the event loop for up to ten seconds, until the timer's own ticks reach the first
        // composition.
        while (form.reminder()->text().isEmpty() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        EXPECT_FALSE(form.reminder()->text().isEmpty());
        // Composition starts at 17, so at least 17 calls to the getter were needed.
        EXPECT_GE(elapsed, 17);
    }
}

} // namespace
