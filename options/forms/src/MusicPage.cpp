/*
 * Builds the background-music options page and ties its widgets to the shared Settings held by the
 * services' model. A preview file, kept in Settings.previewMusic, is set by onShown, by editing
 * the number box or by choosing a file, and is loaded into the player for listening. The replace
 * button and the first-play switch then copy that preview into musicFiles. Every change handler
 * writes Settings directly and then saves it with kMusicChanged. Feedback goes to a one-line panel
 * through setMessage, and player failures go to a message box.
 */
#include "kewa/options/MusicPage.h"

#include "FilePageParts.h"
#include "kewa/media/MediaPlayer.h"
#include "kewa/media/MediaPlayerBar.h"
#include "kewa/options/Handlers.h"
#include "kewa/options/MediaIcons.h"
#include "kewa/options/PageLook.h"
#include "kewa/options/SettingsModel.h"
#include "kewa/platform/Beeper.h"
#include "kewa/platform/Dialogs.h"
#include "kewa/widgets/BevelPanel.h"
#include "kewa/widgets/SpinEdit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace kewa::options {
namespace {

using media::MediaButton;
using widgets::BevelPanel;

// Title of the file dialog opened by onChooseClicked.
const QString kMusicDialogTitle = QStringLiteral("请选择您希望在背景中播放的声音文件");
// setMessage never shrinks the message font below this pixel size.
constexpr int kSmallestMessagePixels = 9;

// Help text for the memo; entries that start without a number continue the line before them.
const QStringList kMusicHelpLines = {
    QStringLiteral(" 1  休息中有无必要播放背景音乐,请您慎重选择!"),
    QStringLiteral(" 2  软件自带九首背景音乐,可随意更换为您喜爱的"),
    QStringLiteral("  其它音乐."),
    QStringLiteral(" 3  选中背景音乐与否,决定休息时是否播放音乐."),
    QStringLiteral(" 4  选中随机播放与否,决定随机还是顺序选取音乐"),
    QStringLiteral("."),
    QStringLiteral(" 5  选中首播歌曲,每次开机后第一次休息时播放."),
    QStringLiteral(" 6  背景音乐循环播放,由休息时间控制."),
};

// Creates a group box at a fixed pixel geometry, named so the widget can be found by that name.
QGroupBox* addGroup(QWidget* parent, const char* name, const QRect& geometry, const QString& caption)
{
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(QString::fromLatin1(name));
    group->setGeometry(geometry);
    return group;
}

} // namespace

MusicPage::MusicPage(OptionsServices services, Handlers& handlers, QWidget* parent)
    : QWidget(parent), m_services(services), m_handlers(handlers)
{
    applyPageLook(this);
    QGroupBox* chooser = addGroup(this, "GroupBox1", {16, 8, 433, 137}, QString());
    parts::addButton(chooser, "SpeedButton15", {5, 13, 33, 33}, icons::music(24), nullptr, true);

    m_pathBox = new QLineEdit(QStringLiteral("您所选定的音乐文件路径及文件名"), chooser);
    m_pathBox->setObjectName(QStringLiteral("Edit10"));
    m_pathBox->setGeometry(64, 25, 233, 24);
    m_chooseButton = parts::addButton(chooser, "SpeedButton16", {330, 34, 73, 26}, icons::openFile(16),
                                      "   选择音乐", false);

    m_player = new media::MediaPlayer(this);
    m_playerBar = new media::MediaPlayerBar(chooser);
    m_playerBar->setObjectName(QStringLiteral("MediaPlayer1"));
    m_playerBar->move(112, 60);
    m_playerBar->setVisibleButtons(MediaButton::Play | MediaButton::Pause | MediaButton::Stop | MediaButton::Next
                                   | MediaButton::Prev);
    m_playerBar->setPlayer(m_player);
    // A direct connection runs the slot inside the bar's emit, so a doDefault the slot clears is
    // seen by the bar before it acts.
    connect(m_playerBar, &media::MediaPlayerBar::clicked, this, &MusicPage::onPlayerBarClicked,
            Qt::DirectConnection);

    m_numberBox = parts::addNumberBox(chooser, "SpinEdit3", {64, 100, 33, 26});
    m_message = new BevelPanel(chooser);
    m_message->setObjectName(QStringLiteral("Panel15"));
    m_message->setGeometry(96, 100, 201, 25);
    m_message->setBevels(BevelPanel::Bevel::Lowered, BevelPanel::Bevel::Lowered);
    m_message->setColor(palette().color(QPalette::Base));
    m_message->setCaption(QStringLiteral("您准备替换的第1首背景音乐"));
    m_replaceButton = parts::addButton(chooser, "SpeedButton17", {330, 88, 73, 26}, icons::replaceFile(16),
                                       "   替换音乐", false);

    QPlainTextEdit* help = parts::addMemo(this, "Memo2", kMusicHelpLines);
    help->setGeometry(16, 168, 305, 97);

    QGroupBox* switches = addGroup(this, "GroupBox3", {336, 161, 113, 105}, QStringLiteral("    背景音乐选项   "));
    m_musicBox = parts::addCheckBox(switches, "CheckBox4", {8, 24, 97, 17}, "选择背景音乐",
                                    "选中,休息中播放音乐;否则静默!");
    m_randomBox = parts::addCheckBox(switches, "CheckBox5", {8, 52, 97, 17}, "随机播放音乐",
                                     "选中后休息时随机播放音乐,否则顺序播放");
    m_firstBox = parts::addCheckBox(switches, "CheckBox6", {8, 80, 97, 17}, "设定首播歌曲",
                                    "选中后,当前试听音乐会在开机后第一次休息时播放");

    // Handlers are registered last, once every widget the lambdas use exists.
    handlers.onTextChange(m_numberBox, [this] { onNumberEdited(); });
    handlers.onClick(m_chooseButton, [this] { onChooseClicked(); });
    handlers.onClick(m_replaceButton, [this] { onReplaceClicked(); });
    handlers.onCheck(m_musicBox, [this] { onMusicToggled(); });
    handlers.onCheck(m_randomBox, [this] { onRandomToggled(); });
    handlers.onCheck(m_firstBox, [this] { onFirstToggled(); });
}

// The page keeps no copy of its own; every handler reads and writes the model's Settings in place.
Settings& MusicPage::settings()
{
    return m_services.model.settings();
}

QString MusicPage::message() const
{
    return m_message->caption();
}

void MusicPage::setMessage(const QString& text)
{
    // The panel has no room for a second line nor to grow: a long message is set smaller
    // so that it is read whole.
    QFont font = this->font();
    const int room = m_message->width() - 6;
    // The loop starts from the page's own font each time, so a short message after a long one
    // returns to full size. For example, on the 201-pixel panel the room is 195 pixels, and the
    // pixel size drops by one until the text fits or reaches 9.
    while (font.pixelSize() > kSmallestMessagePixels && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPixelSize(font.pixelSize() - 1);
    m_message->setFont(font);
    m_message->setCaption(text);
}

// Returns whether the player opened and shows the player's error text when it did not; onShown
// stops early on false, while the other callers ignore the result.
bool MusicPage::openInPlayer()
{
    if (m_player->open())
        return true;
    m_services.dialogs.showMessage(m_player->errorText());
    return false;
}

void MusicPage::onPlayerBarClicked(MediaButton button, bool& doDefault)
{
    // Playing is the one command that can fail on an open piece; say so, as opening does.
    const bool resumes = button == MediaButton::Pause && m_player->mode() == media::MediaMode::Paused;
    // Only Play, and Pause while paused, are taken over; other buttons leave doDefault as it was
    // and the bar acts on them itself.
    if (button != MediaButton::Play && !resumes)
        return;
    doDefault = false;
    if (!m_player->play())
        m_services.dialogs.showMessage(m_player->errorText());
}

void MusicPage::setUpFromSettings()
{
    Settings& s = settings();
    m_handlers.setChecked(m_musicBox, s.musicOn);
    // The switch decides the music part, whatever the stored rest content held.
    s.musicPart = s.musicOn ? 1 : 0;
    m_randomBox->setEnabled(s.musicOn);
    m_firstBox->setEnabled(s.musicOn);
    // Random and first-play are only ever checked here, never unchecked.
    if (s.musicRandom)
        m_handlers.setChecked(m_randomBox, true);
    if (s.musicFirst)
        m_handlers.setChecked(m_firstBox, true);
}

void MusicPage::onShown()
{
    Settings& s = settings();
    // Slot 1 is the first numbered piece; slot 0 holds the first-rest music written by
    // onFirstToggled.
    const QString& first = s.musicFiles[1];
    if (parts::isFile(first)) {
        s.previewMusic = first;
    } else {
        // A missing first piece falls back to the installed 2.mid so the player still has
        // something to open.
        s.previewMusic = parts::installedFile(QStringLiteral("2.mid"));
        m_services.beeper.beep();
        setMessage(QStringLiteral("请注意, 这首背景音乐不能播放,请替换!"));
    }
    m_player->setFileName(parts::installedPath(s.previewMusic));
    if (!openInPlayer())
        return;
    // The tooltips are set only after the preview opens.
    m_numberBox->setToolTip(QStringLiteral("选择或填入准备换掉的音乐,\n选中后按下面播放按钮试听!"));
    m_chooseButton->setToolTip(QStringLiteral("选择您希望播放的背景音乐,\n选中后按下面播放按钮试听"));
    m_replaceButton->setToolTip(QStringLiteral("单击后开始替换背景音乐!"));
    m_firstBox->setToolTip(QStringLiteral("选中后,试听音乐将在每天首次休息时播放"));
    m_musicBox->setToolTip(QStringLiteral("选中后,每次休息时将播放背景音乐"));
}

void MusicPage::onNumberEdited()
{
    Settings& s = settings();
    const QString number = m_numberBox->text();
    s.previewMusic = s.musicFiles[parts::fileSlot(m_numberBox)];
    if (parts::isFile(s.previewMusic)) {
        m_player->setFileName(parts::installedPath(s.previewMusic));
        // The raw box text goes into the message: "0" gives the first-rest caption, and "3" gives
        // the caption for the third piece.
        setMessage(number == u"0" ? QStringLiteral("开机后首次休息时播放的背景音乐")
                                  : QStringLiteral("准备替换的第") + number + QStringLiteral("首背景音乐"));
    } else {
        // The preview music stays the missing path, so the user sees which one to replace.
        m_player->setFileName(parts::installedFile(QStringLiteral("2.mid")));
        setMessage(QStringLiteral("原选背景音乐无法试播,请重新替换"));
        m_services.beeper.beep();
    }
    openInPlayer();
}

void MusicPage::onChooseClicked()
{
    const std::optional<QString> chosen =
        m_services.dialogs.chooseFile(kMusicDialogTitle, parts::startFolder(), QString());
    // A cancelled dialog changes nothing: the path box, the preview and the player stay as they
    // were.
    if (!chosen)
        return;
    m_pathBox->setText(*chosen);
    Settings& s = settings();
    s.previewMusic = m_pathBox->text();
    m_player->setFileName(parts::installedPath(s.previewMusic));
    openInPlayer();
}

void MusicPage::onReplaceClicked()
{
    Settings& s = settings();
    // Whatever the last preview was, from the number box or the file dialog, goes into the slot
    // the number box names.
    s.musicFiles[parts::fileSlot(m_numberBox)] = s.previewMusic;
    setMessage(QStringLiteral("您已将第") + m_numberBox->text() + QStringLiteral("首音乐成功替换"));
    // A replaced piece is meant to be heard: the music part goes on, the switch stays.
    s.musicPart = 1;
    m_services.model.saveSettings(kMusicChanged);
}

void MusicPage::onMusicToggled()
{
    Settings& s = settings();
    const bool on = m_musicBox->isChecked();
    s.musicOn = on;
    // Keeps musicPart in step with the switch, as setUpFromSettings does, and lets the two
    // dependent switches be used only while music is on.
    s.musicPart = on ? 1 : 0;
    m_randomBox->setEnabled(on);
    m_firstBox->setEnabled(on);
    setMessage(on ? QStringLiteral("您选定休息时播放背景音乐!") : QStringLiteral("您选定休息时不播放背景音乐!"));
    m_services.model.saveSettings(kMusicChanged);
}

void MusicPage::onRandomToggled()
{
    Settings& s = settings();
    s.musicRandom = m_randomBox->isChecked();
    setMessage(s.musicRandom ? QStringLiteral("休息时背景音乐将随机播放!") : QStringLiteral("休息时背景音乐将顺序播放!"));
    m_services.model.saveSettings(kMusicChanged);
}

void MusicPage::onFirstToggled()
{
    Settings& s = settings();
    s.musicFirst = m_firstBox->isChecked();
    if (!s.musicFirst) {
        setMessage(QStringLiteral("首次休息时背景音乐不再指定!"));
    } else if (!s.previewMusic.isEmpty()) {
        s.musicFiles[0] = s.previewMusic;
        setMessage(QStringLiteral("试播的音乐设定在首次休息时播放!"));
    }
    m_services.model.saveSettings(kMusicChanged);
}

} // namespace kewa::options

#include "kewa/options/moc_MusicPage.cpp"
