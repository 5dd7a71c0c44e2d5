// The background music page, run as a user runs it: through its controls, with the file
// chooser answered by the recording dialogs and the player on silent audio.
#include "MediaPageFixture.h"

#include "kewa/media/MediaPlayer.h"
#include "kewa/media/MediaPlayerBar.h"
#include "kewa/options/MusicPage.h"
#include "kewa/widgets/BevelPanel.h"
#include "kewa/widgets/SpinEdit.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace kewa::options::testing {
namespace {

using media::MediaButton;
using media::MediaMode;

// The installation ticks "选择背景音乐".
struct MusicPageFixture : MediaPageFixture, ::testing::Test {
    // Uses kMusicPage, so slots "yywj[0]", "yywj[1]" and "yywj[3]" hold .mid copies, and "yywj[4]"
    // names four.mid, which is missing.
    MusicPageFixture() : MediaPageFixture(kMusicPage) {}

    MusicPage* page() { return f.window->musicPage(); }
    media::MediaPlayer* player() { return page()->player(); }
    // Read from the model's settings, not from the store's list, so it can differ from every
    // stored file, as it does after choosing a file that has not been replaced yet.
    QString preview() { return f.model.settings().previewMusic; }
};

// ---- showing the page --------------------------------------------------------------

TEST_F(MusicPageFixture, ShowingThePageOpensPieceOneWithoutPlayingAndSetsTheHints)
{
    openOnPage();

    // Slot 1 holds one.mid, copied when the fixture was built, so showing the page picks piece 1.
    EXPECT_EQ(preview(), one);
    EXPECT_EQ(player()->fileName(), one);
    EXPECT_EQ(player()->mode(), MediaMode::Stopped);
    // one.mid exists, so there is no beep and the stand-by file is not used.
    EXPECT_EQ(f.beeper.beeps, 0);
    EXPECT_TRUE(f.dialogs.messages.isEmpty());
    EXPECT_EQ(f.find<QLineEdit>("SpinEdit3")->toolTip(),
              QStringLiteral("选择或填入准备换掉的音乐,\n选中后按下面播放按钮试听!"));
    EXPECT_EQ(f.find<QToolButton>("SpeedButton16")->toolTip(),
              QStringLiteral("选择您希望播放的背景音乐,\n选中后按下面播放按钮试听"));
    EXPECT_EQ(f.find<QToolButton>("SpeedButton17")->toolTip(), QStringLiteral("单击后开始替换背景音乐!"));
    EXPECT_EQ(box("CheckBox6")->toolTip(), QStringLiteral("选中后,试听音乐将在每天首次休息时播放"));
    EXPECT_EQ(box("CheckBox4")->toolTip(), QStringLiteral("选中后,每次休息时将播放背景音乐"));
    // Merely showing the page saves nothing, so no change code is broadcast.
    EXPECT_TRUE(f.broadcast.codes.isEmpty());
}

TEST_F(MusicPageFixture, AMissingPieceOneOpensTheStandByMusicWithABeep)
{
    // gone.mid is never written into the test folder, so slot 1 names no file.
    setFile(1, files.path("gone.mid"));
    openOnPage();

    // The preview and the player both fall back to the install folder's 2.mid here, unlike a
    // missing typed number, where the preview keeps the missing path.
    EXPECT_EQ(preview(), f.install.file("2.mid"));
    EXPECT_EQ(player()->fileName(), f.install.file("2.mid"));
    EXPECT_EQ(player()->mode(), MediaMode::Stopped);
    EXPECT_EQ(f.beeper.beeps, 1);
    EXPECT_EQ(message(), QStringLiteral("请注意, 这首背景音乐不能播放,请替换!"));
    EXPECT_TRUE(f.dialogs.messages.isEmpty());
}

TEST_F(MusicPageFixture, ThePlayerButtonsPlayPauseAndStopTheOpenedPiece)
{
    openOnPage();
    media::MediaPlayerBar* bar = page()->playerBar();
    bar->click(MediaButton::Play);
    EXPECT_EQ(player()->mode(), MediaMode::Playing);
    bar->click(MediaButton::Pause);
    EXPECT_EQ(player()->mode(), MediaMode::Paused);
    // Pause on a paused player resumes it instead of leaving it paused.
    bar->click(MediaButton::Pause); // resumes
    EXPECT_EQ(player()->mode(), MediaMode::Playing);
    bar->click(MediaButton::Stop);
    EXPECT_EQ(player()->mode(), MediaMode::Stopped);
    EXPECT_TRUE(f.dialogs.messages.isEmpty());
}

// ---- the music number --------------------------------------------------------------

struct NumberCase {
    const char* name;
    const char* number;
    // The store slot the typed number should pick; in every case below it equals the number.
    int slot;
    const char* message;
    // When set, the player holds 2.mid and one beep is expected.
    bool standBy; // the player opened the stand-by music instead
};

// Each case types its number after the page has already opened piece 1.
class MusicNumber : public MusicPageFixture, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(MusicNumber, OpensThatPieceAndSaysWhichItIs)
{
    const NumberCase c = GetParam();
    openOnPage();
    typeNumber(c.number);

    // A missing piece stays the preview music; the stand-by one is only opened.
    EXPECT_EQ(preview(), storedFile(c.slot));
    // For slot 4 the preview stays the missing four.mid while the player opens 2.mid.
    EXPECT_EQ(player()->fileName(), c.standBy ? f.install.file("2.mid") : storedFile(c.slot));
    EXPECT_EQ(player()->mode(), MediaMode::Stopped);
    EXPECT_EQ(message(), QString::fromUtf8(c.message));
    EXPECT_EQ(f.beeper.beeps, c.standBy ? 1 : 0);
    EXPECT_TRUE(f.dialogs.messages.isEmpty());
    // Typing a number only previews, so nothing is saved or broadcast.
    EXPECT_TRUE(f.broadcast.codes.isEmpty());
}

// The texts differ from the pictures page's: no "您" before the number.
INSTANTIATE_TEST_SUITE_P(Numbers, MusicNumber,
                         ::testing::Values(NumberCase{"FirstRestPiece", "0", 0, "开机后首次休息时播放的背景音乐", false},
                                           NumberCase{"Three", "3", 3, "准备替换的第3首背景音乐", false},
                                           NumberCase{"Missing", "4", 4, "原选背景音乐无法试播,请重新替换", true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(MusicPageFixture, ANumberBoxWithoutANumberChangesNothing)
{
    openOnPage();
    typeNumber("+");
    // The number box reports the text through the dialogs, and the preview and player stay on
    // piece 1.
    EXPECT_EQ(f.dialogs.messages, QStringList{QStringLiteral("'+' is not a valid integer value")});
    EXPECT_EQ(preview(), one);
    EXPECT_EQ(player()->fileName(), one);
}

// ---- choosing a file ---------------------------------------------------------------

TEST_F(MusicPageFixture, ChoosingAFileShowsItsPathAndOpensItWithoutPlaying)
{
    // Bundled piece 7 is copied as chosen.mid, so the chooser answers with a file that exists.
    const QString chosen = files.piece("chosen.mid", 7);
    openOnPage();
    choose(chosen);

    ASSERT_EQ(f.dialogs.fileRequests.size(), 1);
    EXPECT_EQ(f.dialogs.fileRequests.first().title, QStringLiteral("请选择您希望在背景中播放的声音文件"));
    // The chooser opens in the home folder with an empty filter.
    EXPECT_EQ(f.dialogs.fileRequests.first().folder, QDir::homePath());
    EXPECT_TRUE(f.dialogs.fileRequests.first().filter.isEmpty());
    // Edit10 shows the chosen file's full path.
    EXPECT_EQ(f.find<QLineEdit>("Edit10")->text(), chosen);
    EXPECT_EQ(preview(), chosen);
    EXPECT_EQ(player()->fileName(), chosen);
    EXPECT_EQ(player()->mode(), MediaMode::Stopped);
    EXPECT_TRUE(f.dialogs.messages.isEmpty());
    // Choosing only previews; the store changes only when replace is clicked.
    EXPECT_TRUE(f.broadcast.codes.isEmpty());
}

TEST_F(MusicPageFixture, CancellingTheChooserChangesNothing)
{
    openOnPage();
    // Playing first shows that cancelling neither stops nor reopens the player.
    page()->playerBar()->click(MediaButton::Play);
    choose(std::nullopt);

    // Edit10 keeps its placeholder text when nothing was chosen.
    EXPECT_EQ(f.find<QLineEdit>("Edit10")->text(), QStringLiteral("您所选定的音乐文件路径及文件名"));
    EXPECT_EQ(preview(), one);
    EXPECT_EQ(player()->fileName(), one);
    EXPECT_EQ(player()->mode(), MediaMode::Playing);
    EXPECT_TRUE(f.dialogs.messages.isEmpty());
    EXPECT_TRUE(f.broadcast.codes.isEmpty());
}

TEST_F(MusicPageFixture, AFileThePlayerCannotOpenIsReportedYetStoredByTheNextReplace)
{
    // notes.txt holds plain text, so the player cannot open it.
    const QString notes = files.withText("notes.txt", "no music in here\n");
    openOnPage();
    choose(notes);

    ASSERT_EQ(f.dialogs.messages.size(), 1);
    // The single message only has to name the .txt file; its exact wording is not checked.
    EXPECT_TRUE(f.dialogs.messages.first().contains(QStringLiteral(".txt"))) << f.dialogs.messages.first().toStdString();
    EXPECT_EQ(preview(), notes);
    replace();
    // Replace stores the path in slot 1, the slot the page opened on, even though the player
    // failed on it.
    EXPECT_EQ(storedFile(1), notes);
}

// ---- replacing -----------------------------------------------------------------------

class MusicReplacing : public MusicPageFixture, public ::testing::WithParamInterface<int> {};

TEST_P(MusicReplacing, SavesOnceAndTurnsTheMusicPartOnLeavingTheSwitchOff)
{
    const int slot = GetParam();
    // The music part is off and the picture part on before the page opens, so the page starts from
    // these flags.
    f.setFlag("yybj", false);
    f.setFlag("tpbj", true);
    const QString chosen = files.piece("chosen.mid", 7);
    openOnPage();
    typeNumber(QByteArray::number(slot).constData());
    choose(chosen);
    f.broadcast.codes.clear();
    // Names the store entry whose text the broadcast record keeps; the check below expects only
    // the chosen path.
    f.broadcast.watchedText = QStringLiteral("yywj[%1]").arg(slot);

    replace();

    // One save gives a single broadcast of the music page's change code 4.
    EXPECT_EQ(f.broadcast.codes, QList<qint32>{4});
    EXPECT_EQ(f.broadcast.texts, QStringList{chosen});
    EXPECT_EQ(storedFile(slot), chosen);
    EXPECT_EQ(message(), QStringLiteral("您已将第%1首音乐成功替换").arg(slot));
    // bj becomes 3 after the replace, while the yybj flag and CheckBox4 both stay off.
    EXPECT_EQ(f.integer("bj"), 3);
    EXPECT_FALSE(f.flag("yybj"));
    EXPECT_FALSE(box("CheckBox4")->isChecked());

    // Later saves keep the music part until the next start takes it from the switch again.
    f.find<QCheckBox>("CheckBox2")->click();
    // CheckBox2 belongs to the pictures page; a save from it still leaves bj at 3 and yybj off.
    EXPECT_EQ(f.integer("bj"), 3);
    EXPECT_FALSE(f.flag("yybj"));
}

// Number 0 is the first rest's piece, replaced like any other.
INSTANTIATE_TEST_SUITE_P(Numbers, MusicReplacing, ::testing::Values(0, 2),
                         [](const auto& row) { return "Number" + std::to_string(row.param); });

// ---- the page as a whole (its three boxes: MediaPageBoxesTest) -----------------------

TEST_F(MusicPageFixture, ThePageAsTheUserSeesIt)
{
    openOnPage();
    EXPECT_EQ(f.find<QGroupBox>("GroupBox3")->title(), QStringLiteral("    背景音乐选项   "));
    EXPECT_EQ(f.find<QToolButton>("SpeedButton16")->text(), QStringLiteral("   选择音乐"));
    auto* bar = f.find<media::MediaPlayerBar>("MediaPlayer1");
    // The bar's place and size are fixed, and only these five buttons are shown.
    EXPECT_EQ(bar->geometry(), QRect(112, 60, 141, 30));
    EXPECT_EQ(bar->visibleButtons(), MediaButton::Play | MediaButton::Pause | MediaButton::Stop | MediaButton::Next
                                         | MediaButton::Prev);
    // The grab is checked even without KEWA_ARTIFACTS; keepScreenshot then saves nothing.
    ASSERT_FALSE(f.window->grab().isNull());
    keepScreenshot(f.window.get(), QStringLiteral("music-page"));
}

} // namespace
} // namespace kewa::options::testing
