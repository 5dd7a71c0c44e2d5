/*
 * Builds the rest window: a fixed-size, elliptically masked panel holding a picture, a motto, a
 * notice, a progress bar, a player bar and a hidden password box, placed by the layout chosen for
 * the screen width. The constructor creates the controls, then the tick timer and screen saver,
 * then calls setUpRest, which picks the picture and music and only then blocks the keyboard; ticks
 * begin only when start is called. Screen-space helpers give the rectangle the pointer is confined
 * to and the area left of the player controls where messages are posted. embedIn reparents the
 * window into the full-screen board and lays it out again.
 */
#include "kewa/eye/RestScreen.h"

#include "DollarMaskStyle.h"
#include "kewa/eye/PictureBox.h"
#include "kewa/eye/FileChoice.h"
#include "kewa/eye/FullScreenCover.h"
#include "kewa/eye/RestLayout.h"
#include "kewa/eye/RestRecords.h"
#include "kewa/eye/RestScreenSaver.h"
#include "kewa/eye/RestTexts.h"
#include "kewa/eye/TimerInterval.h"
#include "kewa/media/MediaPlayer.h"
#include "kewa/media/MediaPlayerBar.h"
#include "kewa/media/Picture.h"
#include "kewa/store/InitialValues.h"
#include "kewa/store/Registry.h"
#include "kewa/store/StoreLocation.h"
#include "kewa/widgets/Fonts.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

namespace kewa::eye {
namespace {

const QColor kLightBlue(209, 227, 245);
const QColor kCream(255, 251, 240);
const QColor kNavy(0, 0, 128);
const QColor kLime(0, 255, 0);
const QColor kTeal(0, 128, 128);
// Hints are drawn in the desktop's colour; teal is the classic desktop.
const QColor kDesktop(0, 128, 128);

// applyLayout moves the window and a few controls, but these sizes never change.
constexpr QSize kWindowSize(651, 501);
// The designed client area sits inside a sizeable frame with a caption; the window
// shape is given in window coordinates, so the controls keep that offset.
constexpr QPoint kClientOffset(4, 23);
constexpr QSize kClientSize(643, 474);
constexpr QSize kPictureBox(641, 473);
constexpr QRect kMottoLine(68, 144, 500, 48);

// Copies the palette, changes one role and sets the palette back, since setPalette replaces the
// widget's whole palette; it is used for both text and background colours.
void setTextColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

QLabel* makeLabel(QWidget* parent, const char* name, QRect geometry, const QFont& font, const QColor& colour)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    setTextColour(label, QPalette::WindowText, colour);
    return label;
}

} // namespace

// Order matters here: createControls must run before the timer setup and setUpRest, which position
// and fill those controls.
RestScreen::RestScreen(RestSettings& settings, RestServices services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_settings(settings)
    , m_services(std::move(services))
{
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(QStringLiteral("Form2"));
    // Above the full-screen board, so round a window manager exactly when the board is.
    keepAboveEverything(*this, m_services.screen.coversBypassWindowManager());
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setAutoFillBackground(true);
    setFont(widgets::designFont(QStringLiteral("MS Sans Serif"), 0, 8));
    setTextColour(this, QPalette::WindowText, kNavy);
    resize(kWindowSize);
    createControls();

    m_tickTimer = new QTimer(this);
    m_tickTimer->setObjectName(QStringLiteral("Timer1"));
    // The timer only gets its interval here. It does not run until start is called, so no tick
    // happens while content is still being chosen.
    m_tickTimer->setInterval(timerIntervalMs());
    connect(m_tickTimer, &QTimer::timeout, this, &RestScreen::onTick);
    m_screenSaver = new RestScreenSaver(this);

    setUpRest();
}

RestScreen::~RestScreen() = default;

void RestScreen::createControls()
{
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("ClientArea"));
    m_client->setGeometry(QRect(kClientOffset, kClientSize));

    // Labels first: the boxes created after them lie on top and take their own clicks.
    m_picture = new PictureBox(m_client);
    m_picture->setObjectName(QStringLiteral("Image1"));
    m_picture->setGeometry(0, 0, kPictureBox.width(), kPictureBox.height());
    m_picture->setToolTip(texts::kRestHint);

    m_motto = makeLabel(m_client, "Label1", kMottoLine, widgets::designFont(QStringLiteral("华文新魏"), 48), kLime);
    m_motto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMotto(texts::designedMotto());

    m_targetArea = makeLabel(m_client, "Label2", QRect(144, 360, 342, 74),
                       widgets::designFont(QStringLiteral("MS Sans Serif"), 64), kNavy);
    m_targetArea->setText(QString(19, u' '));
    m_targetArea->setToolTip(texts::kRestHint);
    // Double-clicks on this label are caught by eventFilter, which reveals the password box.
    m_targetArea->installEventFilter(this);

    m_notice = makeLabel(m_client, "Label3", QRect(96, 304, 441, 21),
                       widgets::designFont(QStringLiteral("隶书"), 19), kLime);
    m_notice->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    m_progress = new QProgressBar(m_client);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setGeometry(150, 352, 330, 6);
    m_progress->setMinimum(0);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);

    m_player = new media::MediaPlayer(this);
    connect(m_player, &media::MediaPlayer::notified, this, &RestScreen::onPlayerNotified);
    m_playerBar = new media::MediaPlayerBar(m_client);
    m_playerBar->setObjectName(QStringLiteral("MediaPlayer1"));
    m_playerBar->setGeometry(246, 386, 141, 30);
    m_playerBar->setPlayer(m_player);
    m_playerBar->setVisibleButtons(media::MediaButton::Play | media::MediaButton::Pause | media::MediaButton::Stop
                                    | media::MediaButton::Next | media::MediaButton::Prev);
    m_playerBar->setAutoEnable(false);
    m_playerBar->setToolTip(texts::kRestHint);
    m_playerBar->hide();
    // A direct connection runs the handler inside the emitting call rather than later from the
    // event queue, so it has finished before the emission returns.
    connect(m_playerBar, &media::MediaPlayerBar::clicked, this, &RestScreen::onPlayerBarClicked, Qt::DirectConnection);
    connect(m_playerBar, &media::MediaPlayerBar::exited, this, &RestScreen::onPlayerBarExited);

    m_passwordBox = new QLineEdit(m_client);
    m_passwordBox->setObjectName(QStringLiteral("Edit1"));
    m_passwordBox->setGeometry(256, 391, 121, 21);
    m_passwordBox->setFont(widgets::designFont(QStringLiteral("MS Sans Serif"), 0, 8));
    // The style takes the line edit as its QObject parent, so it is deleted with the box; setStyle
    // by itself does not take ownership.
    auto* mask = new DollarMaskStyle();
    mask->setParent(m_passwordBox);
    m_passwordBox->setStyle(mask);
    QPalette editPalette = m_passwordBox->palette();
    editPalette.setColor(QPalette::Base, kCream);
    editPalette.setColor(QPalette::Text, kTeal);
    m_passwordBox->setPalette(editPalette);
    m_passwordBox->setText(texts::kPasswordPrompt);
    m_passwordBox->hide();
    // This is connected after the prompt text is set, so filling in the prompt never reaches the
    // password check.
    connect(m_passwordBox, &QLineEdit::textChanged, this, &RestScreen::onPasswordEdited);
}

void RestScreen::setUpRest()
{
    // QToolTip's font and palette are application-wide, so every hint in the program takes this
    // look.
    QToolTip::setFont(widgets::designFont(QStringLiteral("MS Sans Serif"), 0, 10));
    QPalette hints = QToolTip::palette();
    hints.setColor(QPalette::ToolTipText, kDesktop);
    QToolTip::setPalette(hints);

    // The progress bar advances one step per tick, and its scale runs to the rest's length in
    // seconds.
    m_progress->setMaximum(restSeconds());
    applyLayout();
    {
        // The registry exists only for this check and is gone before content is chosen.
        store::Registry registry(m_services.storePath);
        // The hint names the initial password: once another is in force it would tell
        // onlookers a password and the user a wrong one.
        if (m_settings.exitPassword == store::kInitialPassword && !passwordExitUsed(registry))
            m_notice->setText(texts::kFirstExitHint);
    }
    chooseContent();
    // Only now, with the picture decoded: the user is never held while nothing shows yet,
    // and a box about a bad picture is answered with the keyboard still free.
    m_services.keyboard.block();
}

void RestScreen::chooseContent()
{
    // The picture layer's error ends the choice: no music is chosen then.
    if (m_settings.pictureOn && !choosePicture())
        return;
    if (m_settings.musicOn)
        chooseMusic();
}

void RestScreen::applyLayout()
{
    const QSize screen = m_services.screen.screenSize();
    // Inside the board, which lies at the screen's origin.
    const QPoint origin = isWindow() ? m_services.screen.screenOrigin() : QPoint();
    const RestLayout layout = restLayoutFor(screen.width());
    if (layout.windowPosition)
        move(origin + *layout.windowPosition);
    else
        move(origin + QPoint((screen.width() - kWindowSize.width()) / 2, (screen.height() - kWindowSize.height()) / 2));
    m_progress->move(m_progress->x(), layout.progressTop);
    m_targetArea->move(m_targetArea->x(), layout.label2Top);
    m_playerBar->move(m_playerBar->x(), layout.playerTop);
    m_passwordBox->move(m_passwordBox->x(), layout.edit1Top);
    // The mask is the layout's ellipse, so only that shape of the widget is shown.
    setMask(QRegion(layout.ellipse, QRegion::Ellipse));
    setTextColour(this, QPalette::Window, layout.cream ? kCream : kLightBlue);
}

// Each file slot is resolved against the install folder on a copy, leaving the settings untouched.
// The standby file in the install folder is the fallback, and existence is tested with
// QFileInfo::isFile. The run number, the uptime in milliseconds and the kind's first and random
// flags are passed to chooseFile.
ChosenFile RestScreen::choiceFor(MediaKind kind) const
{
    const bool picture = kind == MediaKind::Picture;
    const RestSettings& s = m_settings;
    const QString standby = picture ? QStringLiteral("2.jpg") : QStringLiteral("2.mid");
    const QString fallback = QDir(m_services.installFolder).filePath(standby);
    std::array<QString, 10> files = picture ? s.pictureFiles : s.musicFiles;
    for (QString& file : files)
        file = store::resolveInstalledPath(file, m_services.installFolder);
    return chooseFile({kind, files, picture ? s.pictureFirst : s.musicFirst,
                       picture ? s.pictureRandom : s.musicRandom, s.runNumber, m_services.uptime.milliseconds(),
                       fallback, [](const QString& path) { return QFileInfo(path).isFile(); }, randomEntry});
}

bool RestScreen::choosePicture()
{
    const ChosenFile chosen = choiceFor(MediaKind::Picture);
    // A message from the choice goes to the notice line whether or not the picture then loads.
    if (!chosen.message.isEmpty())
        m_notice->setText(chosen.message);
    const media::PictureResult picture = media::loadVisiblePicture(chosen.path, kPictureBox);
    // Damage that the decoder worked around counts as damage: the picture is not shown.
    const QString problem = !picture.error.isEmpty() ? picture.error : picture.warning;
    if (!problem.isEmpty()) {
        m_services.dialogs.showMessage(problem);
        // Returning false makes chooseContent skip the music.
        return false;
    }
    m_picture->setPicture(picture.image, picture.offset);
    return true;
}

void RestScreen::chooseMusic()
{
    const ChosenFile chosen = choiceFor(MediaKind::Music);
    if (!chosen.message.isEmpty())
        m_notice->setText(chosen.message);
    m_player->setFileName(chosen.path);
}

void RestScreen::setMotto(const QString& text)
{
    m_motto->setText(text);
    // The motto line is sized by its text, so a motto wider than the design is not cut;
    // it never shrinks below the designed size, which keeps its place.
    const QSize needed = m_motto->sizeHint();
    // A 620 by 40 size hint, for example, gives a 620 by 48 label.
    m_motto->resize(std::max(kMottoLine.width(), needed.width()), std::max(kMottoLine.height(), needed.height()));
}

QPoint RestScreen::originOnScreen() const
{
    // Once embedded, pos is relative to the board, so it is mapped through the parent to screen
    // coordinates.
    return isWindow() ? pos() : parentWidget()->mapToGlobal(pos());
}

QRect RestScreen::targetAreaOnScreen() const
{
    // Adds the window's screen origin, the client area's offset inside the window and the label's
    // offset inside the client area.
    return QRect(originOnScreen() + m_client->pos() + m_targetArea->pos(), m_targetArea->size());
}

QRect RestScreen::reachableBesideControls() const
{
    const QRect target = targetAreaOnScreen();
    const int controlsLeft = originOnScreen().x() + m_client->x() + std::min(m_playerBar->x(), m_passwordBox->x());
    // With the window at screen x 0, the target spans x 148 to 489 and the controls begin at 0 + 4
    // + 246 = 250, so the rectangle ends at x 249. The right edge is inclusive, as QRect(QPoint,
    // QPoint) makes it.
    return QRect(target.topLeft(), QPoint(std::min(controlsLeft - 1, target.right()), target.bottom()));
}

void RestScreen::embedIn(QWidget& board)
{
    setParent(&board, Qt::WindowFlags());
    // Layout runs again because the position rule depends on isWindow, which has just become
    // false.
    applyLayout();
}

void RestScreen::start()
{
    m_tickTimer->start();
}

} // namespace kewa::eye
