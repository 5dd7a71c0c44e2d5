// eye: performs one rest, then ends. Takes no arguments but --help and --version.
#include "kewa/eye/DesktopHold.h"
#include "kewa/eye/FrontWindowDialogs.h"
#include "kewa/eye/MidiSynth.h"
#include "kewa/eye/RandomSource.h"
#include "kewa/eye/RestProgram.h"
#include "kewa/eye/TerminationSignals.h"
#include "kewa/platform/CommandLine.h"
#include "kewa/platform/LinuxPlatform.h"
#include "kewa/platform/PrimaryScreenGeometry.h"
#include "kewa/platform/X11Beeper.h"
#include "kewa/platform/WaylandSession.h"
#include "kewa/platform/X11SkipTaskbar.h"
#include "kewa/store/StoreCreation.h"
#include "kewa/store/StoreLocation.h"
#include "kewa/widgets/MessageBoxDialogs.h"
#include "kewa/widgets/QtTranslations.h"

#include <QApplication>

#include <cstdlib>

namespace {

const kewa::platform::ProgramUsage kUsage{
    "eye", "usage: eye\n",
    "Performs one rest with the settings of the store ($KEWA_STORE, else\n"
    "~/.config/kewa/store.sqlite), then ends. The resident timer starts it when a rest is due.\n"};

} // namespace

int main(int argc, char* argv[])
{
    if (const auto status = kewa::platform::answerCommandLine(argc, argv, kUsage, argc == 1))
        return *status;
    // A native Wayland client where the compositor lets a rest hold keyboard and pointer;
    // elsewhere X11 (XWayland on a Wayland desktop without them).
    bool ok = true;
    const bool nativeWayland = kewa::platform::prepareWaylandRestSession("eye", ok);
    if (!ok)
        return 1;
    kewa::eye::preferBuiltInMidiSynth();
    QApplication app(argc, argv);
    kewa::widgets::installQtTranslations(app);
    QApplication::setApplicationName(QStringLiteral("eye"));
    QApplication::setApplicationDisplayName(kewa::widgets::kApplicationTitle);
    QApplication::setQuitOnLastWindowClosed(false);
    // No window of a rest gets a taskbar button or a place in the window switcher.
    kewa::platform::X11SkipTaskbar skipTaskbar(&app);

    kewa::eye::DesktopHold hold(nativeWayland);
    kewa::platform::PointerConfiner& pointer = hold.pointer();
    kewa::platform::KeyboardBlocker& keyboard = hold.keyboard();
    kewa::eye::RestProgram* running = nullptr;
    // Whatever is on screen, a box waiting for its OK before the rest began included: free
    // the desktop and go at once. The status tells a caller that the rest was cut short;
    // "zduan" stays set, as for any rest that did not end properly.
    kewa::eye::TerminationSignals termination([&](int signal) {
        if (running)
            running->end();
        keyboard.unblock();
        pointer.release();
        std::_Exit(128 + signal);
    });
    kewa::platform::X11Beeper beeper;
    kewa::platform::DetachedProcessStarter processes;
    kewa::eye::FrontWindowDialogs dialogs;
    kewa::platform::SystemClock clock;
    kewa::platform::BootUptime uptime;
    kewa::platform::PrimaryScreenGeometry screen;
    kewa::platform::PasswdOwnerName owner;
    kewa::eye::GeneratorRandomSource random;

    kewa::store::createStoreIfMissing(kewa::store::storePath());
    kewa::eye::RestProgram program({{pointer, keyboard, beeper, processes, dialogs, clock, uptime, screen,
                                     kewa::store::storePath(), kewa::store::installFolder(), {}},
                                    owner, random});
    // exit(), not quit(): the windows are already hidden, and nothing must be able to veto it.
    QObject::connect(
        &program, &kewa::eye::RestProgram::ended, &app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    running = &program;
    dialogs.setFrontWindow([&program] { return program.frontWindow(); });
    hold.setFrontWindow([&program] { return program.frontWindow(); });
    program.start();
    return app.exec();
}
