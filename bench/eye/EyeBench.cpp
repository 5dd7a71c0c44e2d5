// The rest program's start-up and memory, against a bare Qt window in the same run:
//   - time from exec to the cover window being mapped (median of several starts);
//   - peak resident memory over a whole fast-tick rest with a 4000 x 3000 JPEG picture
//     and MIDI music, next to a bare window and a bare window holding that picture fully
//     decoded.
// Each program runs on a private Xvfb. Prints figures; asserts nothing.
#include "MediaFixtures.h"
#include "kewa/testing/TempStore.h"
#include "kewa/testing/XvfbServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <optional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using kewa::testing::TempStore;
using kewa::testing::XvfbServer;

namespace {

struct Run {
    double mappedMs = -1;   // exec to MapNotify of the window titled Form1
    double peakMiB = 0;     // the child's peak resident set
    bool exitedByItself = false;
};

bool isCover(Display* display, Window window)
{
    char* name = nullptr;
    const bool match = XFetchName(display, window, &name) && name && QByteArray(name) == "Form1";
    if (name)
        XFree(name);
    return match;
}

int ignoreErrors(Display*, XErrorEvent*) { return 0; }

// Starts argv with env on the display; kills it once its cover is mapped unless it is to
// run to its own end.
Run runProgram(const XvfbServer& server, const std::vector<QByteArray>& argv, const std::vector<QByteArray>& env,
               bool runToEnd)
{
    Run run;
    Display* display = XOpenDisplay(server.display().toLocal8Bit().constData());
    XSetErrorHandler(ignoreErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);

    std::vector<char*> args;
    for (const QByteArray& a : argv)
        args.push_back(const_cast<char*>(a.constData()));
    args.push_back(nullptr);
    std::vector<QByteArray> environment = env;
    for (char** e = environ; *e; ++e)
        environment.emplace_back(*e);
    std::vector<char*> envp;
    for (const QByteArray& e : environment)
        envp.push_back(const_cast<char*>(e.constData()));
    envp.push_back(nullptr);

    QElapsedTimer clock;
    clock.start();
    const pid_t pid = fork();
    if (pid == 0) {
        execve(args[0], args.data(), envp.data());
        _exit(127);
    }
    // Wait for the cover (at most 20 s).
    while (run.mappedMs < 0 && clock.elapsed() < 20000) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && isCover(display, event.xmap.window))
                run.mappedMs = double(clock.nsecsElapsed()) / 1e6;
        }
        if (run.mappedMs < 0)
            usleep(200);
    }
    XCloseDisplay(display);
    if (!runToEnd)
        kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.exitedByItself = runToEnd && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.peakMiB = double(usage.ru_maxrss) / 1024.0;
    return run;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

} // namespace

int main()
{
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("photo-4000x3000.jpg"));
    const QString music = folder.filePath(QStringLiteral("piece.mid"));
    if (!kewa::media::testing::writeJpeg(picture, kewa::media::testing::photoLikeImage(4000, 3000), 90)
        || !kewa::media::testing::writeBytes(music, kewa::media::testing::shortMidi(16, 96))) {
        std::fprintf(stderr, "cannot write the bench files\n");
        return 1;
    }
    const TempStore store;
    store.write([&](kewa::store::Registry& r) {
        r.writeInteger(QStringLiteral("bj"), 3);
        r.writeBool(QStringLiteral("tpsj"), false);
        r.writeBool(QStringLiteral("yysj"), false);
        for (int i = 0; i < 10; ++i) {
            r.writeString(QStringLiteral("tpwj[%1]").arg(i), picture);
            r.writeString(QStringLiteral("yywj[%1]").arg(i), music);
        }
    });

    const XvfbServer server(QSize(1024, 768));
    const std::vector<QByteArray> common = {
        "DISPLAY=" + server.display().toLocal8Bit(), "QT_QPA_PLATFORM=xcb", "SDL_AUDIODRIVER=dummy",
        "KEWA_STORE=" + store.path().toLocal8Bit(), "KEWA_HOME=" KEWA_INSTALL_FOLDER};
    auto withTick = [&](const char* tick) {
        std::vector<QByteArray> env = common;
        env.emplace_back(QByteArray("KEWA_TICK_MS=") + tick);
        return env;
    };

    constexpr int kStarts = 9;
    std::vector<double> eyeMs, bareMs;
    for (int i = 0; i < kStarts; ++i) {
        eyeMs.push_back(runProgram(server, {EYE_PROGRAM}, withTick("1000"), false).mappedMs);
        bareMs.push_back(runProgram(server, {BARE_WINDOW_PROGRAM}, common, false).mappedMs);
    }
    const double eyeStart = median(eyeMs);
    const double bareStart = median(bareMs);
    std::printf("exec to cover window mapped (median of %d, 4000x3000 JPEG + MIDI chosen):\n", kStarts);
    std::printf("  eye          %7.1f ms\n  bare window  %7.1f ms\n  ratio        %7.2f  (target: eye <= 120 ms)\n",
                eyeStart, bareStart, eyeStart / bareStart);

    const Run rest = runProgram(server, {EYE_PROGRAM}, withTick("10"), true);
    const Run bare = runProgram(server, {BARE_WINDOW_PROGRAM}, common, false);
    const Run bareDecoded = runProgram(server, {BARE_WINDOW_PROGRAM, picture.toLocal8Bit()}, common, false);
    std::printf("peak resident memory:\n");
    std::printf("  eye, whole rest at 10 ms ticks  %6.1f MiB  (%s; target <= 40 MiB)\n", rest.peakMiB,
                rest.exitedByItself ? "ended by itself" : "DID NOT END");
    std::printf("  bare window                     %6.1f MiB  (eye - bare: %.1f MiB)\n", bare.peakMiB,
                rest.peakMiB - bare.peakMiB);
    std::printf("  bare window + full decode       %6.1f MiB  (ratio eye / this: %.2f)\n", bareDecoded.peakMiB,
                rest.peakMiB / bareDecoded.peakMiB);
    return 0;
}
