/*
 * The rest screen is a frameless, always-on-top window whose visible part is an ellipse. It holds
 * a picture, a motto, a blank double-click spot, a message line, a progress bar, a hidden music
 * bar and a hidden password box. The constructor builds the controls, then the timer, then runs
 * the set-up. The set-up blocks the keyboard and loads the picture and music chosen from the
 * shared settings. Controls sit in a client area shifted by the frame offset, and the layout for
 * the screen width moves some of them vertically and picks the ellipse and the background.
 */
#include "kewa/eye/TForm2.h"

#include "DollarMaskStyle.h"
#include "kewa/eye/PictureBox.h"
#include "kewa/eye/FileChoice.h"
#include "kewa/eye/RestLayout.h"
#include "kewa/eye/RestRecords.h"
#include "kewa/eye/RestTexts.h"
#include "kewa/eye/TimerInterval.h"
#include "kewa/media/MediaPlayer.h"
#include "kewa/media/MediaPlayerBar.h"
#include "kewa/media/Picture.h"
#include "kewa/store/Registry.h"
#include "kewa/widgets/Fonts.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>
#include <QToolTip>

namespace kewa::eye {
namespace {

const QColor kLightBlue(209, 227, 245);
const QColor kCream(255, 251, 240);
const QColor kNavy(0, 0, 128);
const QColor kLime(0, 255, 0);
const QColor kTeal(0, 128, 128);
// Hints are drawn in the desktop's colour; teal is the classic desktop.
const QColor kDesktop(0, 128, 128);

// The client area spans x 4 to 647 and y 23 to 497 inside this 651 by 501 window.
constexpr QSize kWindowSize(651, 501);
// The designed client area sits inside a sizeable frame with a caption; the window
// shape is given in window coordinates, so the controls keep that offset.
constexpr QPoint kClientOffset(4, 23);
constexpr QSize kClientSize(643, 474);
// Two pixels narrower and one shorter than the client area; it is also the size handed to the
// picture loader.
constexpr QSize kPictureBox(641, 473);
// The motto label's smallest size; SetMotto only ever grows it from here.
constexpr QRect kMottoLine(68, 144, 500, 48);

void setTextColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

// Plain text format keeps a motto or message from being read as rich text; the colour goes into
// the WindowText role of the label's own palette.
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

TForm2::TForm2(TRestSettings& settings, RestServices services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_settings(settings)
    , m_services(std::move(services))
{
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(QStringLiteral("Form2"));
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setAutoFillBackground(true);
    setFont(widgets::designFont(QStringLiteral("MS Sans Serif"), 0, 8));
    setTextColour(this, QPalette::WindowText, kNavy);
    resize(kWindowSize);
    // The controls must exist before FormCreate, which sets the bar's maximum and moves them by
    // the layout.
    CreateControls();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(timerIntervalMs());
    connect(Timer1, &QTimer::timeout, this, &TForm2::Timer1Timer);

    // The set-up runs here, so the keyboard is blocked as soon as the window is built, before
    // Start.
    FormCreate();
}

TForm2::~TForm2() = default;

void TForm2::CreateControls()
{
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("ClientArea"));
    m_client->setGeometry(QRect(kClientOffset, kClientSize));

    // Labels first: the boxes created after them lie on top and take their own clicks.
    Image1 = new PictureBox(m_client);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, kPictureBox.width(), kPictureBox.height());
    Image1->setToolTip(texts::kRestHint);

    Label1 = makeLabel(m_client, "Label1", kMottoLine, widgets::designFont(QStringLiteral("华文新魏"), 48), kLime);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetMotto(texts::designedMotto());

    Label2 = makeLabel(m_client, "Label2", QRect(144, 360, 342, 74),
                       widgets::designFont(QStringLiteral("MS Sans Serif"), 64), kNavy);
    // Nineteen spaces: the label shows nothing, yet it carries the hint and, through the filter
    // installed next, the double-click that reveals the password box.
    Label2->setText(QString(19, u' '));
    Label2->setToolTip(texts::kRestHint);
    Label2->installEventFilter(this);

    Label3 = makeLabel(m_client, "Label3", QRect(96, 304, 441, 21),
                       widgets::designFont(QStringLiteral("隶书"), 19), kLime);
    Label3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    ProgressBar1 = new QProgressBar(m_client);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // A 6 pixel strip with no text; its maximum is set in FormCreate from N().
    ProgressBar1->setGeometry(150, 352, 330, 6);
    ProgressBar1->setMinimum(0);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    m_player = new media::MediaPlayer(this);
    connect(m_player, &media::MediaPlayer::notified, this, &TForm2::MediaPlayer1Notify);
    MediaPlayer1 = new media::MediaPlayerBar(m_client);
    MediaPlayer1->setObjectName(QStringLiteral("MediaPlayer1"));
    MediaPlayer1->setGeometry(246, 386, 141, 30);
    MediaPlayer1->setPlayer(m_player);
    MediaPlayer1->setVisibleButtons(media::MediaButton::Play | media::MediaButton::Pause | media::MediaButton::Stop
                                    | media::MediaButton::Next | media::MediaButton::Prev);
    MediaPlayer1->setAutoEnable(false);
    MediaPlayer1->setToolTip(texts::kRestHint);
    MediaPlayer1->hide();
    // Direct, so the handler runs inside the emit and receives the bool passed by reference.
    connect(MediaPlayer1, &media::MediaPlayerBar::clicked, this, &TForm2::MediaPlayer1Click, Qt::DirectConnection);
    connect(MediaPlayer1, &media::MediaPlayerBar::exited, this, &TForm2::MediaPlayer1Exit);

    Edit1 = new QLineEdit(m_client);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(256, 391, 121, 21);
    Edit1->setFont(widgets::designFont(QStringLiteral("MS Sans Serif"), 0, 8));
    auto* mask = new DollarMaskStyle();
    // QWidget::setStyle does not take ownership, so parenting the style to the edit deletes it
    // together with the edit.
    mask->setParent(Edit1);
    Edit1->setStyle(mask);
    QPalette editPalette = Edit1->palette();
    editPalette.setColor(QPalette::Base, kCream);
    editPalette.setColor(QPalette::Text, kTeal);
    Edit1->setPalette(editPalette);
    // The prompt is set before textChanged is connected, so it never reaches the password check.
    Edit1->setText(texts::kPasswordPrompt);
    Edit1->hide();
    connect(Edit1, &QLineEdit::textChanged, this, &TForm2::Edit1Change);
}

void TForm2::FormCreate()
{
    // Tooltip font and palette are application-wide: every hint in the program gets this font and
    // the teal text.
    QToolTip::setFont(widgets::designFont(QStringLiteral("MS Sans Serif"), 0, 10));
    QPalette hints = QToolTip::palette();
    hints.setColor(QPalette::ToolTipText, kDesktop);
    QToolTip::setPalette(hints);

    // One step per completed tick; Timer1Timer raises the value by one each time.
    ProgressBar1->setMaximum(N());
    ApplyLayout();
    m_services.keyboard.block();

    {
        store::Registry registry(m_services.storePath);
        // The first-exit hint is shown only until a password exit has been recorded in the store.
        if (!passwordExitUsed(registry))
            Label3->setText(texts::kFirstExitHint);
    }
    // The picture layer's error ends the set-up: no music is chosen then.
    if (m_settings.PictureOn && !ChoosePicture())
        return;
    if (m_settings.MusicOn)
        ChooseMusic();
}

void TForm2::ApplyLayout()
{
    const QSize screen = m_services.screen.screenSize();
    const RestLayout layout = restLayoutFor(screen.width());
    if (layout.windowPosition)
        move(*layout.windowPosition);
    else
        move((screen.width() - kWindowSize.width()) / 2, (screen.height() - kWindowSize.height()) / 2);
    // Only the vertical places follow the layout; each control keeps its designed x.
    ProgressBar1->move(ProgressBar1->x(), layout.progressTop);
    Label2->move(Label2->x(), layout.label2Top);
    MediaPlayer1->move(MediaPlayer1->x(), layout.playerTop);
    Edit1->move(Edit1->x(), layout.edit1Top);
    // Only the ellipse stays part of the window, drawn and clickable; the corners outside it are
    // cut away.
    setMask(QRegion(layout.ellipse, QRegion::Ellipse));
    setTextColour(this, QPalette::Window, layout.cream ? kCream : kLightBlue);
}

ChosenFile TForm2::ChooseFile(MediaKind kind) const
{
    const bool picture = kind == MediaKind::Picture;
    const TRestSettings& s = m_settings;
    // A standby file in the install folder, passed to the chooser as the fallback path.
    const QString standby = picture ? QStringLiteral("2.jpg") : QStringLiteral("2.mid");
    const QString fallback = QDir(m_services.installFolder).filePath(standby);
    // The chooser gets the picture or music half of the settings, plus a check that rejects
    // missing paths and folders.
    return chooseFile({kind, picture ? s.PictureFiles : s.MusicFiles, picture ? s.PictureFirst : s.MusicFirst,
                       picture ? s.PictureRandom : s.MusicRandom, s.RunNumber, m_services.uptime.milliseconds(),
                       fallback, [](const QString& path) { return QFileInfo(path).isFile(); }, randomEntry});
}

bool TForm2::ChoosePicture()
{
    const ChosenFile chosen = ChooseFile(MediaKind::Picture);
    // The chooser's note replaces the first-exit hint in the message line.
    if (!chosen.message.isEmpty())
        Label3->setText(chosen.message);
    const media::PictureResult picture = media::loadVisiblePicture(chosen.path, kPictureBox);
    // Damage that the decoder worked around counts as damage: the picture is not shown.
    const QString problem = !picture.error.isEmpty() ? picture.error : picture.warning;
    if (!problem.isEmpty()) {
        m_services.dialogs.showMessage(problem);
        return false;
    }
    Image1->setPicture(picture.image, picture.offset);
    return true;
}

void TForm2::ChooseMusic()
{
    const ChosenFile chosen = ChooseFile(MediaKind::Music);
    if (!chosen.message.isEmpty())
        Label3->setText(chosen.message);
    // Only the file is set here; StartMusic opens and plays it at the tick that asks for music.
    m_player->setFileName(chosen.path);
}

void TForm2::SetMotto(const QString& text)
{
    Label1->setText(text);
    // The motto line is sized by its text, so a motto wider than the design is not cut;
    // it never shrinks below the designed size, which keeps its place.
    const QSize needed = Label1->sizeHint();
    // Example: a text needing 620 by 40 gives a 620 by 48 label, and one needing 300 by 40 keeps
    // 500 by 48.
    Label1->resize(std::max(kMottoLine.width(), needed.width()), std::max(kMottoLine.height(), needed.height()));
}

QRect TForm2::Label2ScreenRect() const
{
    // Screen place of the blank label, used to confine the pointer: window (634, 289) plus client
    // (4, 23) plus label (144, 360) gives (782, 672), sized 342 by 74.
    return QRect(pos() + m_client->pos() + Label2->pos(), Label2->size());
}

void TForm2::Start()
{
    Timer1->start();
}

} // namespace kewa::eye
