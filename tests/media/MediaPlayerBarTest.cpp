/*
 * Tests the media player bar against a real player opened on a generated sine WAV in a temporary
 * folder. Each fixture attaches the bar to that player and records every clicked signal, setting
 * doDefault from allowDefault, so a test decides whether the bar goes on to run the button's
 * command. Presses are mouse clicks at the centre of a button's rectangle, so they go through the
 * bar's hit-testing as well as its command. The tests cover layout, the report-then-command order
 * and its veto, which buttons are enabled with and without auto-enable, and keyboard focus.
 */
#include "MediaFixtures.h"
#include "kewa/media/MediaPlayer.h"
#include "kewa/media/MediaPlayerBar.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace kewa::media;
using namespace kewa::media::testing;

namespace {

// Members are destroyed in reverse order, so the bar, which holds a pointer to the player, goes
// before the player, and the player before the folder with its file.
class MediaPlayerBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString path = dir.filePath(QStringLiteral("long.wav"));
        writeBytes(path, sineWav(20000));
        player.setFileName(path);
        ASSERT_TRUE(player.open()) << player.errorText().toStdString();
        bar.setPlayer(&player);
        // Leaving doDefault true lets the bar run the button's own command after the report.
        QObject::connect(&bar, &MediaPlayerBar::clicked, [this](MediaButton b, bool& doDefault) {
            pressed.append(b);
            doDefault = allowDefault;
        });
    }

    void press(MediaButton button) { QTest::mouseClick(&bar, Qt::LeftButton, {}, buttonRect(button).center()); }
    QRect buttonRect(MediaButton button) const { return bar.buttonRect(button); }

    QTemporaryDir dir;
    MediaPlayer player;
    MediaPlayerBar bar;
    QList<MediaButton> pressed;
    bool allowDefault = true;
};

TEST_F(MediaPlayerBarTest, FiveButtonsSideBySideFillTheBar)
{
    // 141 by 30: the five buttons tile from x = 0 with no gap, each at least 28 wide; 5 × 28 =
    // 140, so at least one takes the extra pixel.
    EXPECT_EQ(bar.size(), QSize(141, 30));
    int left = 0;
    for (MediaButton b : kAllMediaButtons) {
        const QRect r = bar.buttonRect(b);
        EXPECT_EQ(r.left(), left);
        EXPECT_EQ(r.height(), 30);
        EXPECT_GE(r.width(), 28);
        left = r.right() + 1;
    }
    EXPECT_EQ(left, 141);

    // A hidden button has an empty rectangle, and the visible ones still reach the right edge,
    // 140.
    bar.setVisibleButtons(MediaButton::Play | MediaButton::Stop);
    EXPECT_TRUE(bar.buttonRect(MediaButton::Pause).isEmpty());
    EXPECT_EQ(bar.buttonRect(MediaButton::Stop).right(), 140);

    // Only with KEWA_ARTIFACTS set: a picture of the bar with auto-enable off and Play left out of
    // the enabled set.
    const QString artifacts = qEnvironmentVariable("KEWA_ARTIFACTS");
    if (!artifacts.isEmpty()) {
        bar.setVisibleButtons(MediaButtons(0x1F));
        bar.setAutoEnable(false);
        bar.setEnabledButtons(MediaButton::Pause | MediaButton::Stop | MediaButton::Next | MediaButton::Prev);
        bar.grab().save(QDir(artifacts).filePath(QStringLiteral("media-player-bar.png")));
    }
}

// A button, the mode the player is put in first, and the mode expected after one click.
struct ButtonRow {
    const char* name;
    MediaButton button;
    MediaMode before;
    MediaMode after;
};

class ButtonActionTest : public MediaPlayerBarTest, public ::testing::WithParamInterface<ButtonRow> {};

TEST_P(ButtonActionTest, AClickReportsTheButtonThenRunsItsCommand)
{
    const ButtonRow row = GetParam();
    // Playing and Paused both start with play(); Paused then pauses.
    if (row.before != MediaMode::Stopped) {
        ASSERT_TRUE(player.play());
    }
    if (row.before == MediaMode::Paused)
        player.pause();
    ASSERT_EQ(player.mode(), row.before);

    press(row.button);
    ASSERT_EQ(pressed, QList<MediaButton>{row.button});
    EXPECT_EQ(player.mode(), row.after);
    // Next leaves the player stopped at its end: position equals length.
    if (row.button == MediaButton::Next) {
        EXPECT_EQ(player.position(), player.length());
    }
    player.close();
}

// Pause toggles, so on a paused player it resumes play; Next and Prev both end in Stopped.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ButtonActionTest,
    ::testing::Values(ButtonRow{"PlayWhenStopped", MediaButton::Play, MediaMode::Stopped, MediaMode::Playing},
                      ButtonRow{"PlayWhenPaused", MediaButton::Play, MediaMode::Paused, MediaMode::Playing},
                      ButtonRow{"PauseWhenPlaying", MediaButton::Pause, MediaMode::Playing, MediaMode::Paused},
                      ButtonRow{"PauseWhenPausedResumes", MediaButton::Pause, MediaMode::Paused, MediaMode::Playing},
                      ButtonRow{"StopWhenPlaying", MediaButton::Stop, MediaMode::Playing, MediaMode::Stopped},
                      ButtonRow{"NextWhenPlaying", MediaButton::Next, MediaMode::Playing, MediaMode::Stopped},
                      ButtonRow{"PrevWhenPlaying", MediaButton::Prev, MediaMode::Playing, MediaMode::Stopped}),
    [](const auto& row_) { return std::string(row_.param.name); });

TEST_F(MediaPlayerBarTest, AHandlerCanKeepTheCommandFromRunning)
{
    // The handler vetoes: the button is still reported, but the player stays stopped.
    allowDefault = false;
    press(MediaButton::Play);
    EXPECT_EQ(pressed, QList<MediaButton>{MediaButton::Play});
    EXPECT_EQ(player.mode(), MediaMode::Stopped);
}

TEST_F(MediaPlayerBarTest, DisabledButtonsDoNothing)
{
    // With auto-enable off the enabled set is exactly what is given, so Play and Next are
    // disabled; neither a mouse press nor click() reports or runs anything.
    bar.setAutoEnable(false);
    bar.setEnabledButtons(MediaButton::Pause | MediaButton::Stop);
    press(MediaButton::Play);
    bar.click(MediaButton::Next);
    EXPECT_TRUE(pressed.isEmpty());
    EXPECT_EQ(player.mode(), MediaMode::Stopped);
}

TEST_F(MediaPlayerBarTest, ButtonsFollowTheModeOnlyWithAutoEnable)
{
    // A stopped player with a file open enables Play, Next and Prev; after each press the set
    // follows buttonsForMode of the new mode.
    EXPECT_EQ(bar.enabledButtons(), MediaButton::Play | MediaButton::Next | MediaButton::Prev);
    press(MediaButton::Play);
    EXPECT_EQ(bar.enabledButtons(), buttonsForMode(MediaMode::Playing));
    press(MediaButton::Pause);
    EXPECT_EQ(bar.enabledButtons(), buttonsForMode(MediaMode::Paused));

    // As the rest screen does when it starts its music.
    bar.setAutoEnable(false);
    // With auto-enable off the chosen set stays through the Stop and even through closing the
    // player.
    const MediaButtons chosen = MediaButton::Pause | MediaButton::Stop | MediaButton::Next | MediaButton::Prev;
    bar.setEnabledButtons(chosen);
    press(MediaButton::Stop);
    EXPECT_EQ(player.mode(), MediaMode::Stopped);
    EXPECT_EQ(bar.enabledButtons(), chosen);
    player.close();
    EXPECT_EQ(bar.enabledButtons(), chosen);
}

// The rest screen's click handler: the user's command must not ask for notification, and
// from then on the buttons follow the mode.
TEST_F(MediaPlayerBarTest, HandingTheButtonsToTheUserEndsTheLoopRequest)
{
    bar.setAutoEnable(false);
    bar.setEnabledButtons(MediaButton::Pause | MediaButton::Stop | MediaButton::Next | MediaButton::Prev);
    // A second handler, run together with the fixture's recorder, which leaves doDefault true so
    // Stop still runs.
    QObject::connect(&bar, &MediaPlayerBar::clicked, [this](MediaButton, bool&) {
        player.setNotify(false);
        bar.setAutoEnable(true);
    });
    QSignalSpy notified(&player, &MediaPlayer::notified);
    player.setNotify(true);
    ASSERT_TRUE(player.play());
    player.setNotify(true); // re-armed, as the loop does after each end

    press(MediaButton::Stop);
    // Waits up to 2 s for the notification, then 100 ms more so a second one would be counted;
    // exactly one, Aborted, is expected.
    ASSERT_TRUE(notified.wait(2000));
    QTest::qWait(100);
    ASSERT_EQ(notified.size(), 1);
    EXPECT_EQ(notified.at(0).at(0).value<NotifyValue>(), NotifyValue::Aborted);
    EXPECT_TRUE(bar.autoEnable());
    EXPECT_EQ(bar.enabledButtons(), buttonsForMode(MediaMode::Stopped));
}

// Puts the bar and a line edit in one window under a vertical layout, so Tab from the bar reaches
// the edit.
class BarFocusTest : public MediaPlayerBarTest {
protected:
    void SetUp() override
    {
        MediaPlayerBarTest::SetUp();
        bar.setParent(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(&bar);
        layout->addWidget(&edit);
        window.show();
        // The window must be active for setFocus and key clicks to move the focus.
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void TearDown() override
    {
        // window is destroyed before the base fixture's bar and would delete its children; taking
        // bar and edit out first leaves each to be destroyed once, as a member.
        bar.setParent(nullptr);
        edit.setParent(nullptr);
    }

    QWidget window;
    QLineEdit edit;
};

TEST_F(BarFocusTest, LeavingTheBarForAnotherControlEmitsExit)
{
    QSignalSpy exited(&bar, &MediaPlayerBar::exited);
    // Focus coming onto the bar is not a leaving, so exited stays at 0.
    bar.setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(bar.hasFocus());
    EXPECT_EQ(exited.size(), 0);

    QTest::keyClick(&bar, Qt::Key_Tab);
    EXPECT_TRUE(edit.hasFocus());
    EXPECT_EQ(exited.size(), 1);

    // Focus back on the bar, then moved to the edit by a mouse focus reason: a second exit.
    bar.setFocus(Qt::OtherFocusReason);
    edit.setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(exited.size(), 2);
}

TEST_F(BarFocusTest, KeysPickAndPressTheFocusedButton)
{
    bar.setFocus(Qt::TabFocusReason);
    // Right twice lands on Stop and Left twice back on Play, which Space then presses: Stop sits
    // two places after Play.
    QTest::keyClick(&bar, Qt::Key_Right);
    QTest::keyClick(&bar, Qt::Key_Right);
    EXPECT_EQ(bar.focusedButton(), MediaButton::Stop);
    QTest::keyClick(&bar, Qt::Key_Left);
    QTest::keyClick(&bar, Qt::Key_Left);
    QTest::keyClick(&bar, Qt::Key_Space);
    EXPECT_EQ(pressed, QList<MediaButton>{MediaButton::Play});
    EXPECT_EQ(player.mode(), MediaMode::Playing);
    player.close();
}

} // namespace
