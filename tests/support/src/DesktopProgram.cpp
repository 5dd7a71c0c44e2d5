/*
 * Starts a desktop program on a given X display with its own temporary home, config and cache
 * folders, and stops it on destruction. The constructor throws if the program is missing, fails to
 * start, or fails the caller's readiness check within 15 s; in the last case it stops the program
 * first. windowManagerRuns tells whether some client already manages the display's root window. It
 * uses a process-wide flag that an X error handler sets.
 */
#include "kewa/testing/DesktopProgram.h"

#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QThread>

#include <X11/Xlib.h>

#include <memory>
#include <stdexcept>

namespace kewa::testing {

namespace {

constexpr int kStartTimeoutMs = 15000;
// Set only by noteRefusal while windowManagerRuns has it installed, and cleared just before each
// probe.
bool g_accessRefused = false;

// Only BadAccess sets the flag. All other errors are swallowed too, so the default Xlib handler
// does not end the test program.
int noteRefusal(Display*, XErrorEvent* error)
{
    if (error->error_code == BadAccess)
        g_accessRefused = true;
    return 0;
}

} // namespace

DesktopProgram::DesktopProgram(const QString& display, const QString& program, const QStringList& arguments,
                               const std::function<bool()>& ready)
{
    if (QStandardPaths::findExecutable(program).isEmpty())
        throw std::runtime_error(program.toStdString() + " is not installed (scripts/setup.sh installs it)");
    if (!m_home.isValid())
        throw std::runtime_error("cannot create a home folder for " + program.toStdString());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.remove(QStringLiteral("XAUTHORITY"));
    environment.insert(QStringLiteral("HOME"), m_home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.filePath(QStringLiteral("cache")));
    m_process.setProcessEnvironment(environment);
    m_process.setStandardInputFile(QProcess::nullDevice());
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.setStandardErrorFile(QProcess::nullDevice());
    m_process.start(program, arguments);
    if (!m_process.waitForStarted(kStartTimeoutMs))
        throw std::runtime_error(program.toStdString() + " did not start: " + m_process.errorString().toStdString());
    const QDeadlineTimer deadline(kStartTimeoutMs);
    bool isReady = false;
    // Polls every 20 ms. ready() is evaluated first, so a program that became ready and then
    // exited still counts as ready.
    while (!(isReady = ready()) && isRunning() && !deadline.hasExpired())
        QThread::msleep(20);
    if (!isReady) {
        stop();
        throw std::runtime_error(program.toStdString() + " did not get ready on " + display.toStdString());
    }
}

DesktopProgram::~DesktopProgram()
{
    stop();
}

void DesktopProgram::stop()
{
    // Sends SIGTERM and waits up to 5 s, then kills and waits again. A process that is not running
    // returns at once, so calling stop more than once is harmless.
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool windowManagerRuns(const QString& display)
{
    Display* connection = XOpenDisplay(display.toLocal8Bit().constData());
    if (!connection)
        return false;
    // Only one client may redirect the root's children: a refusal means a manager has it.
    g_accessRefused = false;
    const auto previous = XSetErrorHandler(noteRefusal);
    XSelectInput(connection, DefaultRootWindow(connection), SubstructureRedirectMask);
    // XSync makes the server process the request, so any BadAccess reaches noteRefusal before the
    // flag is read.
    XSync(connection, False);
    const bool refused = g_accessRefused;
    // On success this client now holds the redirect, so it gives it up again before closing the
    // connection.
    XSelectInput(connection, DefaultRootWindow(connection), NoEventMask);
    XSync(connection, False);
    XSetErrorHandler(previous);
    XCloseDisplay(connection);
    return refused;
}

} // namespace kewa::testing
