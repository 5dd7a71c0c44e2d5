/*
 * Turns SIGTERM, SIGINT and SIGHUP into the Qt signal received(). The handler only writes to an
 * eventfd, and a socket notifier on the event loop reads that eventfd and emits received(). If the
 * eventfd cannot be created, no handlers are installed and received() never fires.
 */
#include "kewa/timer/SessionEndSignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/eventfd.h>
#include <unistd.h>

namespace kewa::timer {
namespace {

int g_event = -1;

void onEndSignal(int)
{
    const uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(g_event, &one, sizeof one); // async-signal-safe
}

void handleEndSignals(void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

} // namespace

SessionEndSignals::SessionEndSignals(QObject* parent) : QObject(parent)
{
    g_event = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (g_event < 0)
        return;
    m_notifier = new QSocketNotifier(g_event, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        uint64_t count = 0;
        // Reading an eventfd returns the accumulated count and resets it, so several signals
        // before one read give a single received().
        if (::read(g_event, &count, sizeof count) == ssize_t(sizeof count))
            emit received();
    });
    handleEndSignals(onEndSignal);
}

SessionEndSignals::~SessionEndSignals()
{
    // Handlers go back to default before the descriptor is closed and reset, so a later signal
    // does not write through a stale descriptor.
    handleEndSignals(SIG_DFL);
    delete m_notifier;
    if (g_event >= 0)
        ::close(g_event);
    g_event = -1;
}

} // namespace kewa::timer

#include "kewa/timer/moc_SessionEndSignals.cpp"
