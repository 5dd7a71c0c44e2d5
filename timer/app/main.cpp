// resttimer: runs for the length of a desktop session and brings the rests. One per user;
// a second start says so and leaves. `resttimer --quit` asks the running one to quit.
#include "kewa/platform/CommandLine.h"
#include "kewa/platform/LinuxPlatform.h"
#include "kewa/platform/LogindPowerOff.h"
#include "kewa/platform/WaylandSession.h"
#include "kewa/platform/X11Session.h"
#include "kewa/platform/X11SessionWatch.h"
#include "kewa/store/StoreCreation.h"
#include "kewa/store/StoreLocation.h"
#include "kewa/timer/DesktopNotification.h"
#include "kewa/timer/InstanceLock.h"
#include "kewa/timer/NoticeProgram.h"
#include "kewa/timer/QuitRequest.h"
#include "kewa/timer/ResidentTimer.h"
#include "kewa/timer/ScaledClock.h"
#include "kewa/timer/SessionEndSignals.h"
#include "kewa/timer/SessionIdleTime.h"
#include "kewa/timer/TimerTexts.h"
#include "kewa/timer/TrayPresence.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <malloc.h>
#include <optional>

namespace {

const kewa::platform::ProgramUsage kUsage{
    "resttimer", "usage: resttimer [--quit]\n",
    "Runs for the length of the desktop session and brings the rests; one per settings store.\n"
    "  --quit     ask the running timer to quit (over the session bus) and wait until it has ended\n"};

// With a fast test clock the computer is never switched off: the request is only logged.
class LoggedPowerOff final : public kewa::platform::PowerOff {
public:
    bool powerOff() override
    {
        std::fprintf(stderr, "resttimer: power-off not done (test clock)\n");
        return false;
    }
};

// The session's idle time at the test clock's pace, so that the timer's idle limits
// (minutes of its clock) are reached as fast as its other times.
class IdleOnTestClock final : public kewa::platform::IdleTime {
public:
    IdleOnTestClock(kewa::platform::IdleTime& session, const kewa::timer::ScaledClock& clock)
        : m_session(session)
        , m_clock(clock)
    {
    }
    std::optional<qint64> idleMilliseconds() override
    {
        const std::optional<qint64> real = m_session.idleMilliseconds();
        return real ? std::optional<qint64>(m_clock.clockMs(*real)) : std::nullopt;
    }

private:
    kewa::platform::IdleTime& m_session;
    const kewa::timer::ScaledClock& m_clock;
};

} // namespace

int main(int argc, char* argv[])
{
    const bool quit = argc == 2 && std::strcmp(argv[1], "--quit") == 0;
    if (const auto status = kewa::platform::answerCommandLine(argc, argv, kUsage, argc == 1 || quit))
        return *status;
    if (quit) {
        QCoreApplication app(argc, argv);
        return kewa::timer::askTimerToQuit(kewa::store::storePath(), QDBusConnection::sessionBus());
    }
    // X11 only for the idle time of an X11 session: on a Wayland desktop XWayland would see
    // only the input to X11 windows, and the timer has no window of its own.
    const bool wayland = kewa::platform::isWaylandSession();
    if (!wayland && !kewa::platform::prepareX11Session("resttimer"))
        return 1;
    const QString storePath = kewa::store::storePath();
    // The lock lives beside the store: its folder must exist first.
    kewa::store::createStoreIfMissing(storePath);
    std::optional<kewa::timer::InstanceLock> lock;
    lock.emplace(storePath);
    if (!lock->acquired()) {
        std::fprintf(stderr, "resttimer: already running\n");
        return 0;
    }
    // No GUI toolkit here: the timer waits all day, so it carries only Qt Core and D-Bus;
    // windows are shown by `restnotice`, started when needed.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("resttimer"));
    // Offered before the timer writes its start: from then on `resttimer --quit` reaches it.
    kewa::timer::QuitService quitService(storePath, QDBusConnection::sessionBus());
    QObject::connect(&quitService, &kewa::timer::QuitService::quitRequested, &app, &QCoreApplication::quit);

    QString notice;
    if (wayland) {
        // The rest decides the same way when it starts (native Wayland client or XWayland).
        const std::optional<QStringList> missing = kewa::platform::missingWaylandRestProtocols();
        if (!missing || !missing->isEmpty()) {
            notice = kewa::timer::waylandNotice(missing);
            const QByteArray lacking = missing ? "lacks " + missing->join(QStringLiteral(", ")).toLatin1()
                                               : QByteArray("cannot be reached");
            std::fprintf(stderr, "resttimer: this Wayland desktop %s: a rest runs through XWayland and cannot hold "
                                 "other programs' keyboard and mouse input\n", lacking.constData());
        }
    }

    kewa::timer::ScaledClock clock(kewa::timer::ScaledClock::minuteFromEnvironment());
    const std::unique_ptr<kewa::platform::IdleTime> sessionIdle = kewa::timer::makeSessionIdleTime(wayland);
    IdleOnTestClock idleOnTestClock(*sessionIdle, clock);
    kewa::platform::IdleTime* idle = clock.isWallClock() ? sessionIdle.get() : &idleOnTestClock;
    kewa::platform::LogindPowerOff logind;
    LoggedPowerOff logged;
    kewa::platform::DetachedProcessStarter processes;
    kewa::platform::DetachedProgramControl programs;
    const QString installFolder = kewa::store::installFolder();
    kewa::timer::ResidentTimer timer({clock, *idle, clock.isWallClock() ? static_cast<kewa::platform::PowerOff&>(logind)
                                                                       : logged,
                                      processes, programs, storePath, installFolder,
                                      [&clock](qint64 ms) { return clock.realMs(ms); }});

    kewa::timer::SessionEndSignals endSignals;
    QObject::connect(&endSignals, &kewa::timer::SessionEndSignals::received, &app, &QCoreApplication::quit);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &timer, &kewa::timer::ResidentTimer::finish);
    // The X server going is the session's end too, whether or not the idle time is asked.
    kewa::platform::X11SessionWatch display;
    QObject::connect(&display, &kewa::platform::X11SessionWatch::displayGone, &app, [&app] {
        std::fprintf(stderr, "resttimer: the X display has gone: the session has ended\n");
        app.quit();
    });
    if (!clock.isWallClock()) {
        // For measurements under a test clock: when, on CLOCK_MONOTONIC, the rest was due.
        QObject::connect(&timer, &kewa::timer::ResidentTimer::restDue, &app, [&clock](const QDateTime& due) {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            const qint64 late = clock.realMs(std::max<qint64>(due.msecsTo(clock.now()), 0));
            std::fprintf(stderr, "resttimer: rest due at monotonic %lld ms\n",
                         (long long)(qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000 - late));
        });
    }
    if (!timer.start())
        return 1;
    if (!timer.listenForSettingsChanges())
        std::fprintf(stderr, "resttimer: no session bus: changed settings are read within a minute\n");

    kewa::timer::DesktopNotification notification;
    kewa::timer::NoticeProgram notices(processes, installFolder);
    QObject::connect(&timer, &kewa::timer::ResidentTimer::warning, &app, [&](const QString& text, bool floating) {
        const auto showBar = [&notices](const QString& warning) { notices.showWarning(warning); };
        if (floating)
            showBar(text);
        else
            notification.notify(text, showBar); // the bar when no notification service answers
    });
    kewa::timer::TrayPresence tray(timer, notices, notice, QDBusConnection::sessionBus());
    // It waits all day: hand back what starting up left free in the heap.
    QTimer::singleShot(0, &app, [] { malloc_trim(0); });
    const int status = app.exec();
    // Before the bus name goes with the process: whoever waited for it to go may start a
    // new timer at once.
    lock.reset();
    return status;
}
