/*
 * Runs an external screen-saver program inside a frameless, always-on-top window covering the
 * primary screen, passing it the window id. The window comes down on the first key, click or
 * pointer movement, caught by an application-wide event filter installed while it shows. Programs
 * run through a process group, so a new one waits until every old one has ended, and a program
 * that exits by itself also takes the window down.
 */
#include "kewa/eye/RestScreenSaver.h"

#include "kewa/platform/ProcessGroups.h"
#include "kewa/widgets/ForeignSurface.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>

namespace kewa::eye {

RestScreenSaver::RestScreenSaver(QObject* parent)
    : QObject(parent)
    , m_window(std::make_unique<widgets::ForeignSurface>(
          nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool
                       | Qt::X11BypassWindowManagerHint))
    , m_hacks(new platform::ProcessGroups(this))
{
    m_window->setObjectName(QStringLiteral("ScreenSaver"));
    m_window->setWindowTitle(QStringLiteral("ScreenSaver"));
    // The rest screen keeps the keyboard focus; keys are caught on their way to it.
    m_window->setAttribute(Qt::WA_ShowWithoutActivating);
    m_window->setMouseTracking(true);
    m_window->setCursor(Qt::BlankCursor);
    connect(m_hacks, &platform::ProcessGroups::ended, this, &RestScreenSaver::onHackEnded);
    // Reached when the last process has ended: a start that found old programs still running
    // launches now.
    connect(m_hacks, &platform::ProcessGroups::allEnded, this, [this] {
        if (m_waiting)
            launch();
    });
}

RestScreenSaver::~RestScreenSaver()
{
    qApp->removeEventFilter(this);
    m_hacks->disconnect(this);
    // Disconnecting first keeps ended and allEnded from calling into this object while it is being
    // destroyed, and the wait leaves no program running.
    m_hacks->endAllAndWait();
}

void RestScreenSaver::start(const QString& program)
{
    m_hacks->endAll();
    // Clearing the current id means the old program's ended signal cannot stop the new window.
    m_current = 0;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        m_window->setGeometry(screen->geometry());
    m_window->show();
    m_window->raise();
    m_pointerAtStart = QCursor::pos();
    qApp->installEventFilter(this);
    m_program = program;
    m_waiting = true;
    // Never two hacks at once: the new one waits until the old one has gone.
    if (m_hacks->isEmpty())
        launch();
}

void RestScreenSaver::launch()
{
    m_waiting = false;
    // If stop ran while this start was waiting for old programs to end, the window is hidden and
    // nothing is launched.
    if (!m_window->isVisible())
        return;
    m_current = m_hacks->start(m_program, {QStringLiteral("-window-id"), QString::number(m_window->winId())});
    if (m_current == 0)
        stop(); // nothing to show
}

void RestScreenSaver::stop()
{
    qApp->removeEventFilter(this);
    m_waiting = false;
    m_current = 0;
    m_window->hide();
    m_hacks->endAll();
}

void RestScreenSaver::stopAndWait()
{
    stop();
    m_hacks->endAllAndWait();
}

bool RestScreenSaver::isShowing() const
{
    return m_window->isVisible();
}

QWidget* RestScreenSaver::window() const
{
    return m_window.get();
}

QList<qint64> RestScreenSaver::running() const
{
    return m_hacks->running();
}

void RestScreenSaver::onHackEnded(qint64 id)
{
    // The hack in the window went by itself: so does the window.
    if (id == m_current)
        stop();
}

bool RestScreenSaver::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        // A move event at the starting pointer position does not stop the saver, and the event is
        // passed on either way.
        if (static_cast<QMouseEvent*>(event)->globalPosition().toPoint() != m_pointerAtStart)
            stop();
        return false;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The input that ends a screen saver does nothing else.
        stop();
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace kewa::eye

#include "kewa/eye/moc_RestScreenSaver.cpp"
