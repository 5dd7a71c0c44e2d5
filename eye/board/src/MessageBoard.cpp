/*
 * Runs the rest-time message board on a borderless, flat-coloured window that covers the screen.
 * The constructor builds nine teal labels and a timer, covers the screen and starts the timer.
 * Each timeout reads the rest screen's tick number, then writes the corrected clock, the layout
 * and the remaining time. At composition ticks it also places a ReminderComposer sentence and the
 * status line. Every text change resizes its label, so a move sets the label's left edge and its
 * width follows the text.
 */
#include "kewa/eye/MessageBoard.h"

#include "BoardLayout.h"
#include "kewa/eye/ClockCorrection.h"
#include "kewa/eye/CompositionTick.h"
#include "kewa/eye/FullScreenCover.h"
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

// Plain text format keeps the owner name and the last-rest text from being read as markup;
// adjustSize gives the still-empty label its minimal size.
QLabel* makeLabel(FlatColourWindow* board, const char* name, int left, int top, int pixelSize)
{
    auto* label = new QLabel(board);
    board->addLabel(label);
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

// The composer keeps references to services.random and services.uptime, so both must live as long
// as the board.
MessageBoard::MessageBoard(const RestSettings& settings, std::function<int()> elapsedSeconds, BoardServices services,
               QWidget* parent)
    : FlatColourWindow(parent, Qt::FramelessWindowHint)
    , m_settings(settings)
    , m_elapsedSeconds(std::move(elapsedSeconds))
    , m_services(services)
    , m_composer(settings.ownerName, services.random, services.uptime)
{
    setObjectName(u"TForm3"_s);
    setWindowTitle(u"1122"_s);
    setFont(widgets::designFont(kDesignFamily, 11));
    setBackgroundColour(backgroundColour(screenWidth()));

    // The X server shows each label as a small window filled with the board's colour, which
    // over the flat board looks as a transparent label (the status line's design) would.
    // Declaration order of the design: the labels, with the timer between m_reminder and m_hourMinute.
    m_date = makeLabel(this, "Label1", 16, 16, 13);
    m_healthNote = makeLabel(this, "Label2", 1000, 16, 13);
    m_reminder = makeLabel(this, "Label3", 88, 548, 16);
    m_tickTimer = new QTimer(this);
    m_tickTimer->setObjectName(u"Timer1"_s);
    m_hourMinute = makeLabel(this, "Label4", 16, 40, 13);
    m_seconds = makeLabel(this, "Label5", 16, 64, 13);
    m_remaining = makeLabel(this, "Label6", 1000, 40, 13);
    m_okMark = makeLabel(this, "Label7", 1000, 64, 13);
    m_statusLine = makeLabel(this, "Label8", 182, 577, 13);

    fillScreen();

    m_tickTimer->setInterval(timerIntervalMs());
    connect(m_tickTimer, &QTimer::timeout, this, &MessageBoard::onTick);
    // The timer starts while the window is still hidden, and the labels stay empty until the first
    // timeout.
    m_tickTimer->start();
}

bool MessageBoard::usesCream(int screenWidth)
{
    return screenWidth == 1024 || screenWidth == 1280;
}

QColor MessageBoard::backgroundColour(int screenWidth)
{
    return usesCream(screenWidth) ? kCream : kLightBlue;
}

void MessageBoard::setBackgroundColour(const QColor& colour)
{
    setFlatColour(colour);
}

int MessageBoard::screenWidth() const
{
    return m_services.screen.screenSize().width();
}

void MessageBoard::fillScreen()
{
    // Full-screen rather than maximized: a maximized window leaves the panels in view.
    keepAboveEverything(*this, m_services.screen.coversBypassWindowManager());
    coverArea(*this, QRect(m_services.screen.screenOrigin(), m_services.screen.screenSize()));
}

void MessageBoard::onTick()
{
    updateLabels();
    refreshLabels();
}

void MessageBoard::updateLabels()
{
    // Read once, so every part of this tick uses the same tick number.
    const int elapsed = m_elapsedSeconds();

    const QDateTime local = m_services.clock.now();
    const QDateTime corrected = correctedTime(local, m_settings.clockCorrection);
    // The format's fields are fixed-width and zero-padded, so these mid() offsets always hit the
    // right field. The labels keep the leading zeros, and toInt() drops them for the composer.
    const QString clockText = corrected.toString(u"yyyy-MM-dd hh:mm:ss"_s);
    const QString year = clockText.mid(0, 4);
    const QString month = clockText.mid(5, 2);
    const QString day = clockText.mid(8, 2);
    const QString hour = clockText.mid(11, 2);
    const QString minute = clockText.mid(14, 2);
    const QString second = clockText.mid(17, 2);

    // For the reminder and the status line the layout sets only y; their x comes from the
    // placement at composition ticks.
    if (const auto layout = boardLayoutForWidth(screenWidth())) {
        m_healthNote->move(layout->label2Left, m_healthNote->y());
        m_remaining->move(layout->label6Left, m_remaining->y());
        m_okMark->move(layout->label7Left, m_okMark->y());
        m_reminder->move(m_reminder->x(), layout->label3Top);
        m_statusLine->move(m_statusLine->x(), layout->label8Top);
    }

    setText(m_date, year + u"年"_s + month + u"月"_s + day + u"日"_s);
    setText(m_hourMinute, hour + u"时"_s + minute + u"分"_s);
    setText(m_seconds, second + u"秒"_s);
    setText(m_healthNote, u"为了健康请休息"_s);
    setText(m_okMark, u" OK"_s);

    // Integer division truncates: 163 seconds left gives 2 minutes and 163 - 120 = 43 seconds.
    // Past restSeconds the value is negative, so -5 shows as 0分-5秒.
    const int remaining = m_settings.restSeconds - elapsed;
    const int minutes = remaining / 60;
    const int seconds = remaining - 60 * minutes;
    setText(m_remaining, QString::number(minutes) + u"分"_s + QString::number(seconds) + u"秒"_s);

    if (compositionTick(elapsed) == CompositionTick::None)
        return;
    // Qt counts Monday as 1 and Sunday as 7; % 7 + 1 turns Sunday's 7 into 1 and Saturday's 6 into
    // 7.
    const int weekday = corrected.date().dayOfWeek() % 7 + 1; // 1 = Sunday
    placeReminder(m_composer.compose(month.toInt(), day.toInt(), hour.toInt(), minute.toInt(), weekday, elapsed));
    placeStatusLine(elapsed);
}

// On a 1024-px screen a 40-byte text starts at 512 - 160 = 352, and the resize after setText grows
// rightwards from that x.
void MessageBoard::placeReminder(const QString& text)
{
    // Centred by byte count at 8 px a byte; a long text may start left of the screen.
    m_reminder->move(screenWidth() / 2 - 4 * gb2312Length(text), m_reminder->y());
    setText(m_reminder, text);
}

void MessageBoard::placeStatusLine(int elapsedSeconds)
{
    const QString firstRunText =
        m_settings.runNumber == 1 ? u"Tovana 第一次为您服务!"_s : u"上次休息是"_s + m_settings.lastRestText;
    const QString runText = u"kewa Tovana程序第"_s + QString::number(m_settings.runNumber) + u"次运行"_s;

    QString line;
    int offset = 0;
    // SetA ticks show the run count with the hot-key notice; SetB ticks show the first-run or
    // last-rest text with the mouse notice.
    if (compositionTick(elapsedSeconds) == CompositionTick::SetA) {
        line = runText + kHotKeyNotice;
        offset = 68;
    } else {
        line = firstRunText + kMouseNotice;
        offset = 58;
    }
    // On an 800-px screen a 60-byte SetA line starts at 400 - 240 + 68 = 228.
    m_statusLine->move(screenWidth() / 2 - 4 * gb2312Length(line) + offset, m_statusLine->y());
    setText(m_statusLine, line);
}

void MessageBoard::handleKeyDown(int& key, Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    // Only Shift, Control and Alt are compared, so keypad or Meta flags do not matter.
    // Alt+Shift+F4, or Alt+F4 with any mouse button held, passes.
    const Qt::KeyboardModifiers relevant = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (key == Qt::Key_F4 && relevant == Qt::AltModifier && buttons == Qt::NoButton)
        key = 0;
}

void MessageBoard::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    handleKeyDown(key, event->modifiers(), QGuiApplication::mouseButtons());
    if (key == 0)
        event->accept();
    else
        FlatColourWindow::keyPressEvent(event);
}

void MessageBoard::closeEvent(QCloseEvent* event)
{
    // Every close request is ignored, so only deleting the window removes it.
    event->ignore();
}

} // namespace kewa::eye

#include "kewa/eye/moc_MessageBoard.cpp"
