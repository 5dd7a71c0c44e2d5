/*
 * Runs the program under test (its path is fixed at build time) on a private Xvfb server of the
 * given size, over a temporary store, optionally with an openbox session on that display, and
 * gives tests ways to split the screen into monitors, move the pointer and check for a keyboard
 * grab. Members are built in declaration order, so the server exists before the store and the
 * process. Tests set up the store and monitors, call start(), then watch the process and the
 * screen; the destructor kills a process still running before the members are torn down.
 */
#include "EyeRun.h"

#include "kewa/testing/XvfbTools.h"

#include <X11/Xlib.h>

namespace kewa::testing {

// The window manager is made in the body, once the server's display exists; without windowManager
// the pointer stays null and no manager runs.
EyeRun::EyeRun(QSize screen, int tickMs, bool windowManager, bool installedStore)
    : m_server(screen), m_store(installedStore), m_tickMs(tickMs)
{
    if (windowManager)
        m_windowManager = std::make_unique<OpenboxSession>(m_server.display());
}

EyeRun::~EyeRun()
{
    // The wait of up to five seconds lets the killed process be reaped before the store, the
    // manager and the server it used go away.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

void EyeRun::divideScreen(const QList<QRect>& monitors, int primary)
{
    setMonitors(display(), monitors, primary);
}

bool EyeRun::start(const QProcessEnvironment& extra, QProcess::ProcessChannelMode channels)
{
    // The server's environment comes first, then the fixed keys, then `extra`; an entry in `extra`
    // with the same key replaces the fixed one, so a test can set SDL_AUDIODRIVER to "alsa"
    // instead of "dummy".
    QProcessEnvironment environment = m_server.environment();
    environment.insert(QStringLiteral("KEWA_STORE"), m_store.path());
    environment.insert(QStringLiteral("KEWA_HOME"), QStringLiteral(KEWA_INSTALL_FOLDER));
    environment.insert(QStringLiteral("KEWA_TICK_MS"), QString::number(m_tickMs));
    environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    environment.insert(extra);
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(channels);
    m_process.start(QStringLiteral(KEWA_EYE_PROGRAM), {});
    // Returns false if the program has not started within ten seconds.
    return m_process.waitForStarted(10000);
}

QPoint EyeRun::movePointer(int x, int y)
{
    xdotool(display(), {QStringLiteral("mousemove"), QString::number(x), QString::number(y)});
    // If no position can be read, the result is (-1, -1), which none of the target rectangles
    // contains.
    return pointerPosition(display()).value_or(QPoint(-1, -1));
}

bool EyeRun::keyboardIsFree()
{
    // A connection of its own, separate from the program's; if it cannot be opened the keyboard
    // counts as not free.
    Display* connection = XOpenDisplay(display().toLocal8Bit().constData());
    if (!connection)
        return false;
    // The grab fails while another client holds a keyboard grab; on success it is released at
    // once, so the check leaves no grab behind.
    const int result = XGrabKeyboard(connection, DefaultRootWindow(connection), False, GrabModeAsync,
                                     GrabModeAsync, CurrentTime);
    if (result == GrabSuccess)
        XUngrabKeyboard(connection, CurrentTime);
    XCloseDisplay(connection);
    return result == GrabSuccess;
}

// Example at 1024: x = 180 + 4 + 144 = 328, y = 120 + 23 + 360 = 503, giving 342 x 74 at (328,
// 503). Any other width, such as 1920, gets an empty rectangle, which contains no point.
QRect label2OnScreen(int screenWidth)
{
    // Window place + the client area's offset in the window + Label2's place in it.
    switch (screenWidth) {
    case 640: return QRect(0 + 4 + 144, 0 + 23 + 310, 342, 74);
    case 800: return QRect(76 + 4 + 144, 38 + 23 + 358, 342, 74);
    case 1024: return QRect(180 + 4 + 144, 120 + 23 + 360, 342, 74);
    case 1280: return QRect(320 + 4 + 144, 200 + 23 + 360, 342, 74);
    default: return {};
    }
}

} // namespace kewa::testing
