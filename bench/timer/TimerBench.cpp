// The resident timer runs all day: what it costs while it waits, and how fast a due rest
// reaches the screen. Each figure stands next to the obvious alternative in the same run:
//   - processor time over a quiet stretch and resident memory, against a bare Qt window
//     on the same Xvfb;
//   - due moment to the cover window mapped (fast clock), against starting the rest
//     program directly (exec to the cover mapped).
// Prints figures; asserts nothing.
#include "kewa/bench/Median.h"
#include "kewa/bench/ProcessProbe.h"
#include "kewa/bench/Ratio.h"
#include "kewa/testing/TempStore.h"
#include "kewa/testing/XvfbServer.h"
#include "kewa/testing/XvfbTools.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <X11/Xlib.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <vector>

using kewa::testing::TempStore;
using kewa::testing::XvfbServer;

namespace {

constexpr int kQuietSeconds = 65; // takes in the once-a-minute statistics
constexpr int kDueRuns = 7;

double monotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

struct Quiet {
    double cpuPercent = -1;
    double rssMiB = -1;
    double peakMiB = -1;
};

// Starts the program, lets it settle, then measures a quiet stretch.
Quiet measureQuiet(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    Quiet quiet;
    if (!process.waitForStarted(10000))
        return quiet;
    QThread::sleep(3);
    const double before = kewa::bench::processCpuNs(pid_t(process.processId()));
    QThread::sleep(kQuietSeconds);
    const double after = kewa::bench::processCpuNs(pid_t(process.processId()));
    quiet.cpuPercent = (after - before) / (kQuietSeconds * 1e9) * 100.0;
    quiet.rssMiB = kewa::bench::statusKiB(pid_t(process.processId()), "VmRSS") / 1024.0;
    quiet.peakMiB = kewa::bench::statusKiB(pid_t(process.processId()), "VmHWM") / 1024.0;
    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    process.waitForFinished(5000);
    return quiet;
}

int ignoreErrors(Display*, XErrorEvent*) { return 0; }

// Starts the program and waits for the cover to be mapped; returns the monotonic time of
// the map and the program's standard error so far, or a negative time after 30 s.
double runToCover(const XvfbServer& server, const QString& program, const QProcessEnvironment& environment,
                  double& startedMs, QByteArray& errors)
{
    Display* display = XOpenDisplay(server.display().toLocal8Bit().constData());
    XSetErrorHandler(ignoreErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);
    QProcess process;
    process.setProcessEnvironment(environment);
    startedMs = monotonicMs();
    process.start(program, {});
    double mappedMs = -1;
    const double deadline = startedMs + 30000;
    while (mappedMs < 0 && monotonicMs() < deadline) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify
                && kewa::testing::windowIsNamed(display, event.xmap.window, QStringLiteral("Form1")))
                mappedMs = monotonicMs();
        }
        if (mappedMs < 0)
            process.waitForReadyRead(1);
    }
    XCloseDisplay(display);
    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    process.waitForFinished(5000);
    errors = process.readAllStandardError();
    // A rest outlives the timer that started it: end it before the next round.
    const QString restProgram = QStringLiteral(KEWA_INSTALL_FOLDER "/eye");
    for (const qint64 pid : kewa::testing::programsOnDisplay(restProgram, server.display()))
        ::kill(pid_t(pid), SIGKILL);
    for (int wait = 0; wait < 500 && !kewa::testing::programsOnDisplay(restProgram, server.display()).isEmpty(); ++wait)
        QThread::msleep(10);
    return mappedMs;
}

} // namespace

int main()
{
    const XvfbServer server(QSize(1024, 768));
    const TempStore store;
    QTemporaryDir runtime;
    QProcessEnvironment environment = server.environment();
    environment.insert(QStringLiteral("KEWA_STORE"), store.path());
    environment.insert(QStringLiteral("KEWA_HOME"), QStringLiteral(KEWA_INSTALL_FOLDER));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    environment.remove(QStringLiteral("KEWA_MINUTE_MS"));

    // ---- waiting: the ordinary schedule (a rest in an hour), nothing due meanwhile
    const Quiet timer = measureQuiet(QStringLiteral(TIMER_PROGRAM), {}, environment);
    const Quiet bare = measureQuiet(QStringLiteral(BARE_WINDOW_PROGRAM), {QStringLiteral("--size"), QStringLiteral("491x346")}, environment);
    std::printf("waiting, processor time over %d s (%% of one core):\n", kQuietSeconds);
    std::printf("  resttimer    %8.4f %%   (target <= 0.05 %%)\n  bare window  %8.4f %%\n", timer.cpuPercent,
                bare.cpuPercent);
    if (timer.cpuPercent > 0 && bare.cpuPercent > 0)
        std::printf("  ratio        %s\n", kewa::bench::lighter(timer.cpuPercent, bare.cpuPercent).c_str());
    std::printf("resident memory (now / peak):\n");
    std::printf("  resttimer    %6.1f / %6.1f MiB   (target <= 24 MiB)\n", timer.rssMiB, timer.peakMiB);
    std::printf("  bare window  %6.1f / %6.1f MiB\n", bare.rssMiB, bare.peakMiB);
    std::printf("  ratio        %s\n", kewa::bench::lighter(timer.rssMiB, bare.rssMiB).c_str());

    // ---- due -> cover: a rest every 30 minutes, one minute of the clock 100 ms long
    store.write([](kewa::store::Registry& r) {
        r.writeInteger(QStringLiteral("jiange"), 1);
        r.writeInteger(QStringLiteral("bj"), 0);
        r.writeInteger(QStringLiteral("tssj"), 0);
    });
    QProcessEnvironment fast = environment;
    fast.insert(QStringLiteral("KEWA_MINUTE_MS"), QStringLiteral("100"));
    static const QRegularExpression dueLine(QStringLiteral("rest due at monotonic (\\d+) ms"));
    std::vector<double> viaTimer;
    std::vector<double> direct;
    for (int run = 0; run < kDueRuns; ++run) {
        double started = 0;
        QByteArray errors;
        const double mapped = runToCover(server, QStringLiteral(TIMER_PROGRAM), fast, started, errors);
        const QRegularExpressionMatch due = dueLine.match(QString::fromLocal8Bit(errors));
        viaTimer.push_back(mapped >= 0 && due.hasMatch() ? mapped - due.captured(1).toDouble() : -1);
        const double mappedDirect = runToCover(server, QStringLiteral(EYE_PROGRAM), environment, started, errors);
        direct.push_back(mappedDirect >= 0 ? mappedDirect - started : -1);
    }
    const double dueToCover = kewa::bench::median(viaTimer);
    const double execToCover = kewa::bench::median(direct);
    std::printf("rest due to the cover window mapped (median of %d):\n", kDueRuns);
    std::printf("  resttimer starting eye  %7.1f ms   (target <= 150 ms)\n", dueToCover);
    std::printf("  eye started directly    %7.1f ms   (exec to cover)\n", execToCover);
    std::printf("  the timer's own share   %7.1f ms\n", dueToCover - execToCover);
    return 0;
}
