/*
 * Turns SIGTERM, SIGINT and SIGHUP into a call of the given callback on the Qt event loop. The
 * handler only writes the signal number as one byte into a socket pair, and a socket notifier
 * reads it back and calls the callback there. If the pair cannot be made, no handler is installed
 * and the signals keep their default action.
 */
#include "kewa/eye/TerminationSignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace kewa::eye {
namespace {

int g_pipe[2] = {-1, -1};

void onSignal(int signal)
{
    const char byte = char(signal);
    // Only write runs inside the handler, as it is async-signal-safe; the callback itself never
    // runs here.
    [[maybe_unused]] const auto written = ::write(g_pipe[1], &byte, 1);
}

} // namespace

TerminationSignals::TerminationSignals(std::function<void(int)> onTermination, QObject* parent)
    : QObject(parent)
    , m_onTermination(std::move(onTermination))
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0)
        return;
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        if (::read(g_pipe[0], &byte, 1) == 1 && m_onTermination)
            m_onTermination(int(byte));
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // Restart system calls that the signal interrupts instead of failing them.
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
    delete m_notifier;
    m_notifier = nullptr;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    // Marks the pair as closed for any later instance.
    g_pipe[0] = g_pipe[1] = -1;
}

} // namespace kewa::eye

#include "kewa/eye/moc_TerminationSignals.cpp"
