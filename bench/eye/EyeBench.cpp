// The rest program against a bare Qt window in the same run, on private Xvfb servers:
//   - time from exec to the cover window being mapped (median of several starts);
//   - peak resident memory (VmHWM) over a whole fast-tick rest in display modes 0, 2 and 3
//     with a 4000 x 3000 JPEG and MIDI music, at 1280 x 1024 and 3840 x 2160, with where
//     the memory lay at its highest (from /proc/PID/smaps);
//   - peak resident memory of a whole rest on one 1280 x 1024 monitor alone and beside three
//     3840 x 2160 monitors (RandR monitors of one Xvfb), whose covers the server paints;
//   - processor time of each thread over 20 seconds of a rest with music at real ticks.
// Prints figures; asserts nothing. `eye_bench --no-cpu` leaves out the slow last part.
#include "MediaFixtures.h"
#include "kewa/bench/Median.h"
#include "kewa/bench/ProcessProbe.h"
#include "kewa/bench/ProgramStart.h"
#include "kewa/bench/Ratio.h"
#include "kewa/testing/TempStore.h"
#include "kewa/testing/XvfbServer.h"
#include "kewa/testing/XvfbTools.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using kewa::testing::TempStore;
using kewa::testing::XvfbServer;
using namespace kewa::bench;

namespace {

// Figures of one run of a program; mappedMs stays -1 when no Form1 window was mapped within 20 s,
// and cpuNs and cpuSeconds are filled only by After::MeasureCpu.
struct Run {
    double mappedMs = -1;   // exec to MapNotify of the window titled Form1
    double peakMiB = 0;     // the child's peak resident set (VmHWM)
    Breakdown atPeak;       // where its memory lay when it was highest
    std::map<std::string, double> cpuNs; // per thread, over the measured span
    double cpuSeconds = 0;  // the span's length
    // True only for After::RunToEnd runs that ended with exit status 0 before being sent SIGTERM.
    bool exitedByItself = false;
};

// Only a window whose name is fetched and equals Form1 counts; the fetched name is freed either
// way.
bool isCover(Display* display, Window window)
{
    char* name = nullptr;
    // XFetchName can fail or give no name, for instance for a window already gone, so both the
    // status and the pointer are checked before comparing.
    const bool match = XFetchName(display, window, &name) && name && QByteArray(name) == "Form1";
    if (name)
        XFree(name);
    return match;
}

// Returning 0 lets Xlib go on after errors, such as asking the name of a window destroyed between
// its MapNotify and XFetchName, instead of ending this program.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

// What to do once the cover (or the bare window) is mapped.
enum class After { Kill, Linger, RunToEnd, MeasureCpu };

// Starts argv with env on the server's display and waits for its window titled Form1.
Run runProgram(const XvfbServer& server, const std::vector<QByteArray>& argv, const std::vector<QByteArray>& env,
               After after)
{
    Run run;
    // A display connection of the bench's own, used only to watch maps and closed before any
    // memory sampling starts.
    Display* display = XOpenDisplay(server.display().toLocal8Bit().constData());
    XSetErrorHandler(ignoreErrors);
    // SubstructureNotifyMask on the root reports MapNotify for every top-level window mapped on
    // the server.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    // XSync with discard True empties the queue, so no map left over from an earlier run stops
    // this run's clock.
    XSync(display, True);

    QElapsedTimer clock;
    clock.start();
    std::vector<QByteArray> environment = env;
    // Entries from ownEnvironment() are appended after the ones given, so each program gets the
    // given variables first.
    for (QByteArray& entry : ownEnvironment())
        environment.push_back(std::move(entry));
    const pid_t pid = startProgram(argv, environment);
    // Polls for up to 20 s; the inner loop drains every queued event before the short sleep, so a
    // map is timed within about 0.2 ms of being read.
    while (run.mappedMs < 0 && clock.elapsed() < 20000) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            // Other top-level maps, whether from this program or the server, are skipped; only the
            // window titled Form1 stops the clock.
            if (event.type == MapNotify && isCover(display, event.xmap.window))
                run.mappedMs = double(clock.nsecsElapsed()) / 1e6;
        }
        if (run.mappedMs < 0)
            usleep(200);
    }
    XCloseDisplay(display);

    // Sample the resident set while it lives; look where it lies at each new height.
    long highestKiB = 0;
    // A breakdown from /proc/PID/smaps is read only when VmRSS rose more than 128 KiB above the
    // last recorded height: at 40000 KiB recorded, 40100 is skipped and 40200 is read. An empty
    // breakdown, as when the child has just ended, leaves the height unchanged so the next sample
    // tries again.
    auto sample = [&] {
        const long rss = statusKiB(pid, "VmRSS");
        if (rss > highestKiB + 128) {
            const Breakdown breakdown = residentBreakdown(pid);
            if (!breakdown.empty()) {
                highestKiB = rss;
                run.atPeak = breakdown;
            }
        }
    };
    // Samples about every 5 ms until ms have passed or stop() says the child ended; 1500 ms gives
    // at most about 300 samples.
    auto sampleFor = [&](int ms, const std::function<bool()>& stop) {
        QElapsedTimer span;
        span.start();
        while (span.elapsed() < ms && !stop()) {
            sample();
            usleep(5000);
        }
    };
    int status = 0;
    bool reaped = false;
    // Looked at, not reaped: wait4 below still reads the finished child's peak.
    auto exited = [&] {
        siginfo_t info{};
        // The result latches: once the child is seen ended, reaped stays true and waitid is not
        // asked again.
        return reaped || (reaped = waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0
                                   && info.si_pid == pid);
    };
    // After::Kill samples nothing, so such a run has an empty atPeak and only its start time and
    // peak are meaningful.
    switch (after) {
    case After::Kill: break;
    case After::Linger: sampleFor(1500, exited); break;
    case After::RunToEnd: sampleFor(120000, exited); break;
    case After::MeasureCpu: {
        // Past the music's start (tick 2) and the first reminders' set-up.
        sampleFor(5000, exited);
        const auto before = threadCpuNs(pid);
        QElapsedTimer span;
        span.start();
        sampleFor(20000, exited);
        // A thread that began during the span counts from 0; one that ended during it is missing
        // from later and drops out of cpuNs.
        const auto later = threadCpuNs(pid);
        // The span is measured by its own clock, so the 20 s asked for plus any overshoot of the
        // last sampling step becomes the divisor.
        run.cpuSeconds = double(span.elapsed()) / 1000.0;
        for (const auto& [thread, ns] : later)
            run.cpuNs[thread] = ns - (before.count(thread) ? before.at(thread) : 0);
        break;
    }
    }
    // A RunToEnd child that did not end within 120 s is sent SIGTERM too, and then exitedByItself
    // comes out false.
    if (after != After::RunToEnd || !exited())
        kill(pid, SIGTERM);
    rusage usage{};
    // The child is reaped only here; wait4 blocks until it is gone and fills usage with its
    // resource figures.
    wait4(pid, &status, 0, &usage);
    run.exitedByItself = after == After::RunToEnd && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // On Linux ru_maxrss is in kilobytes, so 40960 gives 40.0 MiB.
    run.peakMiB = double(usage.ru_maxrss) / 1024.0;
    return run;
}

// Sorting the pairs through reverse iterators orders them largest KiB first, with ties broken by
// kind; kinds under 64 KiB are left out, and 2048 KiB prints as 2.0 MiB.
void printBreakdown(const Breakdown& breakdown)
{
    std::vector<std::pair<long, std::string>> kinds;
    for (const auto& [kind, kib] : breakdown)
        kinds.emplace_back(kib, kind);
    std::sort(kinds.rbegin(), kinds.rend());
    for (const auto& [kib, kind] : kinds) {
        if (kib >= 64)
            std::printf("        %6.1f MiB  %s\n", double(kib) / 1024.0, kind.c_str());
    }
}

// Gives an empty name for any mode other than 0, 2 and 3.
const char* modeName(int mode)
{
    switch (mode) {
    case 0: return "mode 0, blue screen";
    case 2: return "mode 2, picture";
    case 3: return "mode 3, picture + MIDI";
    default: return "";
    }
}

} // namespace

int main(int argc, char* argv[])
{
    // --no-cpu is recognised only as the first argument; anything else keeps the processor-time
    // part.
    const bool measureCpu = !(argc > 1 && std::strcmp(argv[1], "--no-cpu") == 0);
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("photo-4000x3000.jpg"));
    const QString music = folder.filePath(QStringLiteral("piece.mid"));
    if (!kewa::media::testing::writeJpeg(picture, kewa::media::testing::photoLikeImage(4000, 3000), 90)
        || !kewa::media::testing::writeBytes(music, kewa::media::testing::shortMidi(16, 96))) {
        std::fprintf(stderr, "cannot write the bench files\n");
        return 1;
    }
    // The store's path reaches every started program through KEWA_STORE, so chooseMode must run
    // before each runProgram that is meant to see the new mode.
    const TempStore store;
    // Writes the mode into bj along with the other values shown, and points all ten indexed
    // picture and music slots at the same two bench files.
    auto chooseMode = [&](int mode) {
        store.write([&](kewa::store::Registry& r) {
            r.writeInteger(QStringLiteral("bj"), mode);
            r.writeInteger(QStringLiteral("xxsj"), 3);
            r.writeBool(QStringLiteral("tpsj"), false);
            r.writeBool(QStringLiteral("yysj"), false);
            for (int i = 0; i < 10; ++i) {
                r.writeString(QStringLiteral("tpwj[%1]").arg(i), picture);
                r.writeString(QStringLiteral("yywj[%1]").arg(i), music);
            }
        });
    };
    // With tick null no KEWA_TICK_MS is set, which is how the bare window is started.
    auto environment = [&](const XvfbServer& server, const char* tick) {
        std::vector<QByteArray> env = {"DISPLAY=" + server.display().toLocal8Bit(), "QT_QPA_PLATFORM=xcb",
                                       "SDL_AUDIODRIVER=dummy", "KEWA_STORE=" + store.path().toLocal8Bit(),
                                       "KEWA_HOME=" KEWA_INSTALL_FOLDER};
        // The tick is given in milliseconds as text: "40" for the fast whole rests and "1000" for
        // the start-up and processor-time runs.
        if (tick)
            env.emplace_back(QByteArray("KEWA_TICK_MS=") + tick);
        return env;
    };

    {
        chooseMode(3);
        const XvfbServer server(QSize(1280, 1024));
        // Eye and bare starts alternate within each round, so both meet the server and the file
        // cache in similar states; the median is taken over nine values each.
        constexpr int kStarts = 9;
        std::vector<double> eyeMs, bareMs;
        for (int i = 0; i < kStarts; ++i) {
            eyeMs.push_back(runProgram(server, {EYE_PROGRAM}, environment(server, "1000"), After::Kill).mappedMs);
            bareMs.push_back(runProgram(server, {BARE_WINDOW_PROGRAM}, environment(server, nullptr), After::Kill).mappedMs);
        }
        const double eyeStart = median(eyeMs);
        const double bareStart = median(bareMs);
        std::printf("exec to cover window mapped at 1280 x 1024 (median of %d, mode 3, 4000x3000 JPEG + MIDI):\n",
                    kStarts);
        std::printf("  eye          %7.1f ms  (target <= 120 ms)\n  bare window  %7.1f ms\n  eye is       %s\n\n",
                    eyeStart, bareStart, faster(eyeStart, bareStart).c_str());
    }

    std::printf("peak resident memory (VmHWM) over a whole 3-minute rest at 40 ms ticks,\n"
                "4000x3000 JPEG and MIDI chosen; where it lay at its highest (smaps):\n");
    for (const QSize size : {QSize(1280, 1024), QSize(3840, 2160)}) {
        const XvfbServer server(size);
        // Each bare window is left running for about 1.5 s while it is sampled, then sent SIGTERM;
        // its peak comes from wait4.
        const Run bare = runProgram(server, {BARE_WINDOW_PROGRAM}, environment(server, nullptr), After::Linger);
        const Run bareFull = runProgram(server, {BARE_WINDOW_PROGRAM, "--full-screen"}, environment(server, nullptr),
                                        After::Linger);
        std::printf("\n  screen %d x %d\n", size.width(), size.height());
        std::printf("    bare Qt window (130 x 64)     %6.1f MiB\n", bare.peakMiB);
        std::printf("    bare Qt window, full screen   %6.1f MiB\n", bareFull.peakMiB);
        // The 3840-wide screen gets a 44 MiB target and 1280 a 40 MiB one, and the target is
        // reported only for mode 3.
        const double target = size.width() > 2000 ? 44 : 40;
        for (const int mode : {0, 2, 3}) {
            chooseMode(mode);
            const Run rest = runProgram(server, {EYE_PROGRAM}, environment(server, "40"), After::RunToEnd);
            std::printf("    eye, %-24s %6.1f MiB  %s than the bare window, %s than the full-screen one%s%s\n",
                        modeName(mode), rest.peakMiB, lighter(rest.peakMiB, bare.peakMiB).c_str(),
                        lighter(rest.peakMiB, bareFull.peakMiB).c_str(), rest.exitedByItself ? "" : "  (DID NOT END)",
                        mode == 3 ? (rest.peakMiB <= target ? "  (target met)" : "  (target missed)") : "");
            printBreakdown(rest.atPeak);
        }
    }

    std::printf("\npeak resident memory (VmHWM) over a whole rest at 40 ms ticks on a 1280 x 1024 primary\n"
                "monitor, alone and beside three 3840 x 2160 monitors:\n");
    for (const int mode : {0, 3}) {
        chooseMode(mode);
        const XvfbServer alone(QSize(1280, 1024));
        const Run one = runProgram(alone, {EYE_PROGRAM}, environment(alone, "40"), After::RunToEnd);
        // One server wide enough for all four monitors side by side: 1280 + 3 × 3840 = 12800 by
        // 2160.
        const XvfbServer wide(QSize(1280 + 3 * 3840, 2160));
        kewa::testing::setMonitors(wide.display(),
                                   {QRect(0, 0, 1280, 1024), QRect(1280, 0, 3840, 2160), QRect(5120, 0, 3840, 2160),
                                    QRect(8960, 0, 3840, 2160)},
                                   0);
        const Run four = runProgram(wide, {EYE_PROGRAM}, environment(wide, "40"), After::RunToEnd);
        // For example, 41.3 MiB on four monitors against 40.8 MiB on one gives +0.50 MiB, which is
        // within 1 MiB and is reported as met.
        const double difference = four.peakMiB - one.peakMiB;
        std::printf("  %-24s one monitor %6.1f MiB, four monitors %6.1f MiB: %+.2f MiB%s%s\n", modeName(mode),
                    one.peakMiB, four.peakMiB, difference,
                    std::abs(difference) <= 1.0 ? "  (target met: within 1 MiB)" : "  (target missed: 1 MiB)",
                    one.exitedByItself && four.exitedByItself ? "" : "  (DID NOT END)");
        // The breakdown is printed only when the four-monitor run missed the 1 MiB target.
        if (std::abs(difference) > 1.0)
            printBreakdown(four.atPeak);
    }

    if (measureCpu) {
        chooseMode(3);
        const XvfbServer server(QSize(1280, 1024));
        const Run rest = runProgram(server, {EYE_PROGRAM}, environment(server, "1000"), After::MeasureCpu);
        std::printf("\nprocessor time over %.0f s of a mode-3 rest with MIDI playing (silent driver, real ticks):\n",
                    rest.cpuSeconds);
        double total = 0;
        for (const auto& [thread, ns] : rest.cpuNs) {
            // Nanoseconds are turned into seconds and then into a share of one core over the span:
            // 40 ms of processor time over 20 s is 0.2 %.
            const double percent = 100.0 * ns / 1e9 / rest.cpuSeconds;
            total += percent;
            // Threads with no processor time are not printed but are still added to the total,
            // which adds nothing.
            if (ns > 0)
                std::printf("  %-24s %6.2f %% of a core\n", thread.c_str(), percent);
        }
        std::printf("  all threads              %6.2f %% of a core  (target <= 0.2 %%)\n", total);
    }
    return 0;
}
