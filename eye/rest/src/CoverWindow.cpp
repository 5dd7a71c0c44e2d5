#include "kewa/eye/CoverWindow.h"

#include "RestColours.h"
#include "kewa/eye/FullScreenCover.h"
#include "kewa/eye/OtherScreenCovers.h"
#include "kewa/eye/RestSchedule.h"
#include "kewa/eye/RestSettingsLoader.h"
#include "kewa/eye/RestTexts.h"
#include "kewa/eye/TimerInterval.h"
#include "kewa/store/Registry.h"

#include <QCloseEvent>
#include <QTimer>

namespace kewa::eye {
namespace {

constexpr QSize kDesignedSize(130, 64);

} // namespace

CoverWindow::CoverWindow(RestSettings& settings, CoverServices services, QWidget* parent)
    : FlatColourWindow(parent, Qt::FramelessWindowHint)
    , m_settings(settings)
    , m_services(std::move(services))
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Form1"));
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setBackgroundColour(kLightBlue);
    // Set before the first show: as the blue screen it must lie above every panel. Not a
    // tool window: window managers refuse those the full-screen state (the taskbar is
    // kept off by the program's skip-taskbar states).
    keepAboveEverything(*this, m_services.screen.coversBypassWindowManager());

    const QSize screen = m_services.screen.screenSize();
    resize(kDesignedSize);
    move(m_services.screen.screenOrigin()
         + QPoint((screen.width() - kDesignedSize.width()) / 2, (screen.height() - kDesignedSize.height()) / 2));

    m_tickTimer = new QTimer(this);
    m_tickTimer->setObjectName(QStringLiteral("Timer1"));
    m_tickTimer->setInterval(timerIntervalMs());
    connect(m_tickTimer, &QTimer::timeout, this, &CoverWindow::onTick);

    loadSettings();
}

void CoverWindow::loadSettings()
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

void CoverWindow::setRestWindows(QWidget* restScreen, QWidget* board, OtherScreenCovers* otherScreens)
{
    m_restScreen = restScreen;
    m_board = board;
    m_otherScreens = otherScreens;
}

void CoverWindow::setBackgroundColour(const QColor& colour)
{
    // The X server paints it: the navy blue screen keeps no screen-sized image.
    setFlatColour(colour);
}

void CoverWindow::start()
{
    m_tickTimer->start();
}

void CoverWindow::onTick()
{
    ++m_ticks;
    if (m_ticks != 1)
        return;
    if (showsRestScreen(m_settings.displayMode)) {
        if (m_otherScreens)
            m_otherScreens->show(m_board ? m_board->palette().color(QPalette::Window) : kLightBlue);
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
    if (m_otherScreens)
        m_otherScreens->show(kNavy);
    setBackgroundColour(kNavy);
    coverArea(*this, QRect(m_services.screen.screenOrigin(), m_services.screen.screenSize()));
    show();
    setToolTip(texts::coverHint(m_settings.minutesNumeral));
    raise();
    activateWindow();
}

bool CoverWindow::mayClose() const
{
    // In 64 bits: a garbage rest length near the smallest integer must not wrap round.
    return qint64(m_ticks) >= qint64(m_settings.restSeconds) - 5;
}

void CoverWindow::closeEvent(QCloseEvent* event)
{
    if (!mayClose()) {
        event->ignore();
        return;
    }
    // The main window closing ends the program; the rest stays recorded as interrupted.
    event->accept();
    if (m_services.endProgram)
        m_services.endProgram();
}

} // namespace kewa::eye

#include "kewa/eye/moc_CoverWindow.cpp"
