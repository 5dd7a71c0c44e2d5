/*
 * A small light-blue box that, at its first timer tick, either hands the rest over to the board
 * and rest screen or turns itself into a navy full-screen cover. The constructor loads the shared
 * settings from the store before any tick can run. SetRestWindows should come before Start, since
 * a null window is simply skipped at that tick. Closing is refused until the tick count comes
 * within five of the rest length, and an accepted close then ends the program.
 */
#include "kewa/eye/TForm1.h"

#include "kewa/eye/RestSchedule.h"
#include "kewa/eye/RestSettingsLoader.h"
#include "kewa/eye/RestTexts.h"
#include "kewa/eye/TimerInterval.h"
#include "kewa/store/Registry.h"

#include <QCloseEvent>
#include <QTimer>

namespace kewa::eye {
namespace {

const QColor kLightBlue(209, 227, 245);
const QColor kNavy(0, 0, 128);
constexpr QSize kDesignedSize(130, 64);

} // namespace

TForm1::TForm1(TRestSettings& settings, CoverServices services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool)
    , m_settings(settings)
    , m_services(std::move(services))
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Form1"));
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setAutoFillBackground(true);
    SetBackgroundColour(kLightBlue);

    const QSize screen = m_services.screen.screenSize();
    resize(kDesignedSize);
    // Centred: on a 1920 by 1080 screen the box sits at ((1920 - 130) / 2, (1080 - 64) / 2) =
    // (895, 508).
    move((screen.width() - kDesignedSize.width()) / 2, (screen.height() - kDesignedSize.height()) / 2);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // At the default 1000 ms a tick is one second, the unit that FormCloseQuery compares with
    // RestSeconds.
    Timer1->setInterval(timerIntervalMs());
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);

    FormCreate();
}

void TForm1::FormCreate()
{
    std::optional<QString> error;
    {
        // The store is let go before the error box waits for the user.
        store::Registry registry(m_services.storePath);
        error = loadRestSettings(registry, m_services.owner, m_settings);
    }
    if (error)
        m_services.dialogs.showMessage(*error);
}

void TForm1::SetRestWindows(QWidget* restScreen, QWidget* board)
{
    m_restScreen = restScreen;
    m_board = board;
}

void TForm1::SetBackgroundColour(const QColor& colour)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colour);
    setPalette(palette);
}

void TForm1::Start()
{
    Timer1->start();
}

void TForm1::Timer1Timer()
{
    ++CoverTicks;
    // Only the first tick acts; later ticks just keep counting for FormCloseQuery.
    if (CoverTicks != 1)
        return;
    if (showsRestScreen(m_settings.DisplayMode)) {
        if (m_board)
            m_board->show();
        if (m_restScreen) {
            m_restScreen->show();
            m_restScreen->raise();
            m_restScreen->activateWindow();
        }
        hide();
        return;
    }
    if (m_board)
        m_board->hide();
    if (m_restScreen)
        m_restScreen->hide();
    show();
    SetBackgroundColour(kNavy);
    const QSize screen = m_services.screen.screenSize();
    setGeometry(0, 0, screen.width(), screen.height());
    setToolTip(texts::coverHint(m_settings.MinutesNumeral));
    raise();
    activateWindow();
}

// Closing is allowed from five ticks before the rest length: with RestSeconds 300 it opens at tick
// 295, and with RestSeconds 0 it is open from the start.
void TForm1::FormCloseQuery(bool& CanClose) const
{
    // In 64 bits: a garbage rest length near the smallest integer must not wrap round.
    CanClose = qint64(CoverTicks) >= qint64(m_settings.RestSeconds) - 5;
}

void TForm1::closeEvent(QCloseEvent* event)
{
    bool canClose = false;
    FormCloseQuery(canClose);
    if (!canClose) {
        event->ignore();
        return;
    }
    // The main window closing ends the program; the rest stays recorded as interrupted.
    event->accept();
    // Without an end callback, the accepted close only hides this window.
    if (m_services.endProgram)
        m_services.endProgram();
}

} // namespace kewa::eye
