// The rest as a native Wayland client against the same rest through XWayland, on one
// headless sway (with its XWayland) in the same run:
//   - time from exec to the rest's first frame on the output (median of several starts),
//     both seen the same way: the compositor's picture of one pixel of the backdrop,
//     taken over and over until it shows the rest;
//   - peak resident memory (VmHWM) over a whole 3-minute rest at 40 ms ticks, display
//     modes 0 (blue screen) and 3 (bundled picture and music).
// Prints figures; asserts nothing.
#include "kewa/bench/Median.h"
#include "kewa/bench/ProgramStart.h"
#include "kewa/bench/Ratio.h"
#include "kewa/testing/SwaySession.h"
#include "kewa/testing/TempStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>

#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>

using kewa::testing::SwaySession;
using kewa::testing::TempStore;
using namespace kewa::bench;

namespace {

const QColor kCream(255, 251, 240);
const QColor kNavy(0, 0, 128);
const QSize kOutput(1280, 1024);

struct Run {
    double firstFrameMs = -1;
    double peakMiB = 0;
    bool exitedByItself = false;
};

enum class Way { Native, XWayland };

// The rest program's environment on the session: native, or X11 on its XWayland as on an
// X11 desktop (no Wayland session in sight).
std::vector<QByteArray> environment(const SwaySession& sway, Way way, const TempStore& store, const char* tick)
{
    QProcessEnvironment session = sway.environment();
    if (way == Way::XWayland) {
        session.remove(QStringLiteral("WAYLAND_DISPLAY"));
        session.remove(QStringLiteral("XDG_SESSION_TYPE"));
    }
    session.insert(QStringLiteral("KEWA_STORE"), store.path());
    session.insert(QStringLiteral("KEWA_HOME"), QStringLiteral(KEWA_INSTALL_FOLDER));
    session.insert(QStringLiteral("KEWA_TICK_MS"), QString::fromLatin1(tick));
    session.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    std::vector<QByteArray> entries;
    for (const QString& entry : session.toStringList())
        entries.push_back(entry.toLocal8Bit());
    return entries;
}

// One pixel of the output as the compositor shows it; invalid when grim fails.
QColor pixelOnOutput(const SwaySession& sway, QPoint point)
{
    QProcess grim;
    grim.setProcessEnvironment(sway.environment());
    grim.start(QStringLiteral("grim"), {QStringLiteral("-o"), QStringLiteral("HEADLESS-1"), QStringLiteral("-g"),
                                        QStringLiteral("%1,%2 1x1").arg(point.x()).arg(point.y()),
                                        QStringLiteral("-t"), QStringLiteral("ppm"), QStringLiteral("-")});
    if (!grim.waitForFinished(10000) || grim.exitCode() != 0)
        return {};
    const QImage image = QImage::fromData(grim.readAllStandardOutput(), "PPM");
    return image.isNull() ? QColor() : image.pixelColor(0, 0);
}

// Starts the rest and waits for the backdrop's colour at the output's corner; then ends it
// (kill) or lets it run to its end, and reads its peak resident set.
Run runRest(const SwaySession& sway, const std::vector<QByteArray>& env, const QColor& backdrop, bool toTheEnd)
{
    Run run;
    QElapsedTimer clock;
    clock.start();
    const pid_t pid = startProgram({EYE_PROGRAM}, env);
    while (run.firstFrameMs < 0 && clock.elapsed() < 20000) {
        if (pixelOnOutput(sway, QPoint(4, 4)) == backdrop)
            run.firstFrameMs = double(clock.nsecsElapsed()) / 1e6;
    }
    if (!toTheEnd)
        kill(pid, SIGTERM);
    else {
        // A 3-minute rest at 40 ms ticks takes about 8 s; ended if it hangs.
        QElapsedTimer span;
        span.start();
        siginfo_t info{};
        while (span.elapsed() < 120000 && !(waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0
                                            && info.si_pid == pid))
            usleep(20000);
        if (span.elapsed() >= 120000)
            kill(pid, SIGTERM);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.exitedByItself = toTheEnd && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.peakMiB = double(usage.ru_maxrss) / 1024.0;
    return run;
}

// Waits until nothing of a rest is on the output any more, so the next start is seen afresh.
void waitForTheDesktop(const SwaySession& sway, const QColor& backdrop)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000 && pixelOnOutput(sway, QPoint(4, 4)) == backdrop)
        usleep(20000);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    SwaySession::Options options;
    options.size = kOutput;
    options.xwayland = true;
    options.inputDevices = false;
    std::unique_ptr<SwaySession> sway;
    try {
        sway = std::make_unique<SwaySession>(options);
    } catch (const std::exception& error) {
        std::printf("no headless sway to measure on: %s\n", error.what());
        return 0;
    }
    if (sway->environment().value(QStringLiteral("DISPLAY")).isEmpty()) {
        std::printf("sway started no XWayland: nothing to compare with\n");
        return 0;
    }
    const TempStore store;
    auto chooseMode = [&](int mode) {
        store.write([&](kewa::store::Registry& r) {
            r.writeInteger(QStringLiteral("bj"), mode);
            r.writeInteger(QStringLiteral("xxsj"), 3);
        });
    };

    {
        chooseMode(3);
        constexpr int kStarts = 7;
        std::vector<double> nativeMs, x11Ms;
        for (int i = 0; i < kStarts; ++i) {
            for (const Way way : {Way::Native, Way::XWayland}) {
                const Run run = runRest(*sway, environment(*sway, way, store, "1000"), kCream, false);
                (way == Way::Native ? nativeMs : x11Ms).push_back(run.firstFrameMs);
                waitForTheDesktop(*sway, kCream);
            }
        }
        const double native = median(nativeMs);
        const double x11 = median(x11Ms);
        std::printf("exec to the rest's first frame on a %d x %d output of headless sway (median of %d, mode 3,\n"
                    "seen in the compositor's pictures of one pixel):\n",
                    kOutput.width(), kOutput.height(), kStarts);
        std::printf("  native Wayland   %7.1f ms\n  X11 on XWayland  %7.1f ms\n  native is        %s\n\n", native,
                    x11, faster(native, x11).c_str());
    }

    std::printf("peak resident memory (VmHWM) over a whole 3-minute rest at 40 ms ticks:\n");
    for (const auto& [mode, backdrop, name] : {std::tuple{0, kNavy, "mode 0, blue screen"},
                                               std::tuple{3, kCream, "mode 3, picture + MIDI"}}) {
        chooseMode(mode);
        const Run native = runRest(*sway, environment(*sway, Way::Native, store, "40"), backdrop, true);
        waitForTheDesktop(*sway, backdrop);
        const Run x11 = runRest(*sway, environment(*sway, Way::XWayland, store, "40"), backdrop, true);
        waitForTheDesktop(*sway, backdrop);
        std::printf("  %-24s native %6.1f MiB, X11 on XWayland %6.1f MiB: native is %s%s\n", name, native.peakMiB,
                    x11.peakMiB, lighter(native.peakMiB, x11.peakMiB).c_str(),
                    native.exitedByItself && x11.exitedByItself ? "" : "  (DID NOT END)");
    }
    return 0;
}
