/*
 * Runs the rest-time message board as a frameless top-level QWidget whose background comes from
 * its palette. The constructor builds nine teal labels and Timer1, places the window at the origin
 * at the screen's size and marks it maximized. Each Timer1Timer call reads the rest screen's tick
 * number, then writes the corrected clock, the layout and the remaining time. At composition ticks
 * it also places a ReminderComposer sentence and the status line, centred by GB2312 byte length.
 */
#include "kewa/eye/TForm3.h"

#include "BoardLayout.h"
#include "kewa/eye/ClockCorrection.h"
#include "kewa/eye/CompositionTick.h"
#include "kewa/eye/Gb2312Length.h"
#include "kewa/eye/TimerInterval.h"
#include "kewa/widgets/Fonts.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QTimer>

namespace kewa::eye {

using namespace Qt::StringLiterals;

namespace {

const QColor kLightBlue(209, 227, 245);
const QColor kCream(255, 251, 240);
const QColor kTeal(0, 128, 128);
const QString kDesignFamily = u"MS Sans Serif"_s;

const QString kMouseNotice = u"       为更好休息，鼠标暂被限制！"_s;
const QString kHotKeyNotice = u"       热键Ctrl+Alt+Del和Alt+F4屏蔽！"_s;

// Plain text format shows the owner name and the last-rest text literally; adjustSize fits the
// label to its still-empty text.
QLabel* makeLabel(QWidget* parent, const char* name, int left, int top, int pixelSize)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(widgets::designFont(kDesignFamily, pixelSize));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kTeal);
    label->setPalette(palette);
    label->setTextFormat(Qt::PlainText);
    label->move(left, top);
    label->adjustSize();
    return label;
}

void setText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->adjustSize(); // labels are sized to their text
}

} // namespace

TForm3::TForm3(const TRestSettings& settings, std::function<int()> elapsedSeconds, BoardServices services,
               QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_settings(settings)
    , m_elapsedSeconds(std::move(elapsedSeconds))
    , m_services(services)
    , m_composer(settings.OwnerName, services.random, services.uptime)
{
    setObjectName(u"TForm3"_s);
    setWindowTitle(u"1122"_s);
    setFont(widgets::designFont(kDesignFamily, 11));
    setAutoFillBackground(true);
    SetBackgroundColour(BackgroundColour(ScreenWidth()));

    // Declaration order of the design: the labels, with the timer between Label3 and Label4.
    Label1 = makeLabel(this, "Label1", 16, 16, 13);
    Label2 = makeLabel(this, "Label2", 1000, 16, 13);
    Label3 = makeLabel(this, "Label3", 88, 548, 16);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(u"Timer1"_s);
    Label4 = makeLabel(this, "Label4", 16, 40, 13);
    Label5 = makeLabel(this, "Label5", 16, 64, 13);
    Label6 = makeLabel(this, "Label6", 1000, 40, 13);
    Label7 = makeLabel(this, "Label7", 1000, 64, 13);
    Label8 = makeLabel(this, "Label8", 182, 577, 13);
    Label8->setAttribute(Qt::WA_TranslucentBackground); // transparent over the board

    FormCreate();

    Timer1->setInterval(timerIntervalMs());
    connect(Timer1, &QTimer::timeout, this, &TForm3::Timer1Timer);
    Timer1->start();
}

bool TForm3::UsesCream(int screenWidth)
{
    return screenWidth == 1024 || screenWidth == 1280;
}

QColor TForm3::BackgroundColour(int screenWidth)
{
    return UsesCream(screenWidth) ? kCream : kLightBlue;
}

void TForm3::SetBackgroundColour(const QColor& colour)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colour);
    setPalette(palette);
}

int TForm3::ScreenWidth() const
{
    return m_services.screen.screenSize().width();
}

void TForm3::FormCreate()
{
    // The window is placed at the origin at the screen's size; the maximized state takes effect
    // once the window is shown.
    const QSize size = m_services.screen.screenSize();
    setGeometry(0, 0, size.width(), size.height());
    setWindowState(Qt::WindowMaximized);
}

void TForm3::Timer1Timer()
{
    // Read once per tick, so all labels and the composition check agree.
    const int elapsed = m_elapsedSeconds();

    const QDateTime local = m_services.clock.now();
    const QDateTime corrected = correctedTime(local, m_settings.ClockCorrection);
    // The output is fixed-width and zero-padded, so each mid() range picks one field. The labels
    // show the zeros, and toInt() strips them.
    const QString clockText = corrected.toString(u"yyyy-MM-dd hh:mm:ss"_s);
    const QString year = clockText.mid(0, 4);
    const QString month = clockText.mid(5, 2);
    const QString day = clockText.mid(8, 2);
    const QString hour = clockText.mid(11, 2);
    const QString minute = clockText.mid(14, 2);
    const QString second = clockText.mid(17, 2);

    // Known widths move the right-hand column's x and the bottom lines' y; other widths keep the
    // positions from construction.
    if (const auto layout = boardLayoutForWidth(ScreenWidth())) {
        Label2->move(layout->label2Left, Label2->y());
        Label6->move(layout->label6Left, Label6->y());
        Label7->move(layout->label7Left, Label7->y());
        Label3->move(Label3->x(), layout->label3Top);
        Label8->move(Label8->x(), layout->label8Top);
    }

    setText(Label1, year + u"年"_s + month + u"月"_s + day + u"日"_s);
    setText(Label4, hour + u"时"_s + minute + u"分"_s);
    setText(Label5, second + u"秒"_s);
    setText(Label2, u"为了健康请休息"_s);
    setText(Label7, u" OK"_s);

    // Integer division: 125 seconds left gives 2 and 5, shown as 2分5秒. A negative value such as
    // -70 gives -1分-10秒.
    const int remaining = m_settings.RestSeconds - elapsed;
    const int minutes = remaining / 60;
    const int seconds = remaining - 60 * minutes;
    setText(Label6, QString::number(minutes) + u"分"_s + QString::number(seconds) + u"秒"_s);

    if (compositionTick(elapsed) == CompositionTick::None)
        return;
    // Maps Qt's Monday 1 .. Sunday 7 onto Sunday 1 .. Saturday 7: 7 % 7 + 1 = 1 and 6 % 7 + 1 = 7.
    const int weekday = corrected.date().dayOfWeek() % 7 + 1; // 1 = Sunday
    PlaceReminder(m_composer.Compose(month.toInt(), day.toInt(), hour.toInt(), minute.toInt(), weekday, elapsed));
    PlaceStatusLine(elapsed);
}

// A 640-px screen and a 30-byte text give 320 - 120 = 200. The x is set before the text, so the
// label grows to the right from it.
void TForm3::PlaceReminder(const QString& text)
{
    // Centred by byte count at 8 px a byte; a long text may start left of the screen.
    Label3->move(ScreenWidth() / 2 - 4 * gb2312Length(text), Label3->y());
    setText(Label3, text);
}

void TForm3::PlaceStatusLine(int elapsedSeconds)
{
    // Run number 1 gets the first-service line; any other run gets the stored lastRestText.
    const QString firstRunText =
        m_settings.RunNumber == 1 ? u"Tovana 第一次为您服务!"_s : u"上次休息是"_s + m_settings.LastRestText;
    const QString runText = u"kewa Tovana程序第"_s + QString::number(m_settings.RunNumber) + u"次运行"_s;

    QString line;
    int offset = 0;
    // The line alternates every 15 seconds. Ticks 17, 47, ... carry the run count and the hot-key
    // notice; ticks 32, 62, ... carry the mouse notice.
    if (compositionTick(elapsedSeconds) == CompositionTick::SetA) {
        line = runText + kHotKeyNotice;
        offset = 68;
    } else {
        line = firstRunText + kMouseNotice;
        offset = 58;
    }
    // At width 1280 a 50-byte SetB line starts at 640 - 200 + 58 = 498.
    Label8->move(ScreenWidth() / 2 - 4 * gb2312Length(line) + offset, Label8->y());
    setText(Label8, line);
}

void TForm3::FormKeyDown(int& Key, Qt::KeyboardModifiers Shift, Qt::MouseButtons buttons)
{
    // Shift or Control together with Alt, or a held mouse button, leaves F4 unchanged; other
    // modifier flags are masked out.
    const Qt::KeyboardModifiers relevant = Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (Key == Qt::Key_F4 && relevant == Qt::AltModifier && buttons == Qt::NoButton)
        Key = 0;
}

void TForm3::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    FormKeyDown(key, event->modifiers(), QGuiApplication::mouseButtons());
    if (key == 0)
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

// Ignoring every close event keeps the window open until it is deleted.
void TForm3::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

} // namespace kewa::eye
