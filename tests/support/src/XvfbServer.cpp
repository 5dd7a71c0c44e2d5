/*
 * Starts a private Xvfb server for one test and stops it again. The constructor creates a
 * temporary log file and a pipe, then forks; the child execs Xvfb with -displayfd naming the
 * pipe's write end, so the server picks a free display number and writes it there. The parent
 * reads that number under a 15-second deadline, then retries XOpenDisplay until a client can
 * connect, and on failure puts the tail of the log into the exception. stop, which the destructor
 * also runs, ends and reaps the child and deletes the log; environment and exportToThisProcess
 * hand the display to child processes or to this one.
 */
#include "kewa/testing/XvfbServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <X11/Xlib.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kewa::testing {

namespace {

// One budget shared by two waits: the display number arriving and the first connection succeeding.
constexpr int kStartTimeoutMs = 15000;

// Reads the display number Xvfb writes to -displayfd once it listens.
QByteArray readDisplayNumber(int fd, QDeadlineTimer deadline)
{
    // Collects bytes until a newline ends the number; a partial read just appends and loops again.
    QByteArray text;
    while (!text.endsWith('\n')) {
        pollfd waiting{fd, POLLIN, 0};
        // Waits only as long as the deadline still allows; once it has expired the remaining time
        // is 0, so poll returns at once.
        const int ready = poll(&waiting, 1, static_cast<int>(deadline.remainingTime()));
        if (ready < 0 && errno == EINTR)
            continue;
        // A time-out (0) or a real error ends the wait with whatever has arrived; the caller then
        // finds no valid number.
        if (ready <= 0)
            break;
        char buffer[32];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        // End of file means the child closed the pipe or exited before writing, as happens when
        // exec fails.
        if (got <= 0)
            break;
        text.append(buffer, got);
    }
    // Strips the newline, so "99\n" becomes "99".
    return text.trimmed();
}

// True once the server accepts a client; the probe connection is closed straight away.
bool canConnect(const QByteArray& display)
{
    Display* connection = XOpenDisplay(display.constData());
    if (!connection)
        return false;
    XCloseDisplay(connection);
    return true;
}

} // namespace

XvfbServer::XvfbServer(QSize size) : m_size(size)
{
    // mkstemp replaces the XXXXXX in this buffer, so afterwards it holds the real path, kept for
    // reading the log and removing it.
    QByteArray logTemplate = QDir::temp().filePath(QStringLiteral("kewa-xvfb-XXXXXX")).toLocal8Bit();
    const int logFd = mkstemp(logTemplate.data());
    if (logFd < 0)
        throw std::runtime_error("cannot create a log file for Xvfb");
    m_logPath = QString::fromLocal8Bit(logTemplate);

    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        close(logFd);
        throw std::runtime_error("cannot create a pipe for Xvfb");
    }
    // Everything the child needs is prepared before fork: only async-signal-safe calls
    // may follow it in a process that may already run threads.
    const QByteArray fdText = QByteArray::number(pipeFds[1]);
    // Screen 0 at the requested size with 24-bit depth, for example "1280x800x24".
    const QByteArray screen = QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height()) + "x24";
    const char* const argv[] = {"Xvfb", "-displayfd", fdText.constData(), "-screen", "0", screen.constData(),
                                "-noreset", "-nolisten", "tcp", nullptr};
    // Taken before fork so the child can tell whether the parent died before the death signal was
    // set up.
    const pid_t parent = getpid();

    m_pid = fork();
    if (m_pid == 0) {
        // A test that crashes or is killed by its time-out takes its server along.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent is already gone the death signal can never arrive, so the child quits
        // instead of leaving an orphan server.
        if (getppid() != parent)
            _exit(1);
        close(pipeFds[0]);
        // stdin comes from /dev/null; stdout and stderr go to the log file, whose tail the parent
        // reports if the start fails.
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(logFd, STDOUT_FILENO);
        dup2(logFd, STDERR_FILENO);
        // The pipe's write end stays open across exec under the number that -displayfd names.
        execvp(argv[0], const_cast<char* const*>(argv));
        static const char failed[] = "cannot run Xvfb\n";
        [[maybe_unused]] const ssize_t ignored = write(STDERR_FILENO, failed, sizeof failed - 1);
        // Reached only when exec failed; the reason is written to the log before exiting with 127.
        _exit(127);
    }
    // The parent drops its write end so that its read sees end of file once the child exits or
    // closes its copy.
    close(pipeFds[1]);
    close(logFd);
    if (m_pid < 0) {
        close(pipeFds[0]);
        throw std::runtime_error("cannot fork to start Xvfb");
    }

    QDeadlineTimer deadline(kStartTimeoutMs);
    const QByteArray number = readDisplayNumber(pipeFds[0], deadline);
    close(pipeFds[0]);
    bool isNumber = false;
    // An empty or garbled reply fails here, which skips the connect loop and leaves ready false.
    number.toInt(&isNumber);
    bool ready = false;
    if (isNumber) {
        m_display = QStringLiteral(":") + QString::fromLatin1(number);
        // Retries every 20 ms until a client connects or the shared deadline expires.
        while (!(ready = canConnect(m_display.toLocal8Bit())) && !deadline.hasExpired())
            QThread::msleep(20);
    }
    if (!ready) {
        QFile log(m_logPath);
        // Only the last 2000 bytes of the log go into the message.
        const QByteArray output = log.open(QIODevice::ReadOnly) ? log.readAll().right(2000) : QByteArray();
        // Kills the child and deletes the log before throwing, since no destructor runs for an
        // object whose constructor throws.
        stop();
        throw std::runtime_error("Xvfb did not start (is the xvfb package installed?): " + output.toStdString());
    }
}

XvfbServer::~XvfbServer()
{
    stop();
}

void XvfbServer::stop()
{
    // m_pid is set to -1 after the first stop, so a later call, such as the destructor's, leaves
    // the process alone.
    if (m_pid > 0) {
        // SIGTERM first, then up to 5 seconds of polling with WNOHANG, then SIGKILL and a blocking
        // wait, so the child is reaped in every case.
        kill(m_pid, SIGTERM);
        QDeadlineTimer deadline(5000);
        int status = 0;
        while (waitpid(m_pid, &status, WNOHANG) == 0) {
            if (deadline.hasExpired()) {
                kill(m_pid, SIGKILL);
                waitpid(m_pid, &status, 0);
                break;
            }
            QThread::msleep(10);
        }
        m_pid = -1;
    }
    // The log is deleted whenever a path was recorded, including after a failed start.
    if (!m_logPath.isEmpty())
        QFile::remove(m_logPath);
}

QProcessEnvironment XvfbServer::environment() const
{
    // A copy of this process's environment pointed at this server, for a QProcess, with Qt forced
    // onto its xcb backend.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // An authority file made for another server would only confuse the clients.
    env.remove(QStringLiteral("XAUTHORITY"));
    return env;
}

void XvfbServer::exportToThisProcess() const
{
    // The same three changes as environment, applied to this process's own variables.
    qputenv("DISPLAY", m_display.toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("XAUTHORITY");
}

} // namespace kewa::testing
