/*
 * Starts the settings window. For each store path only the first start opens a window; a later
 * start asks it over the session bus to come to the front and exits with 0, or with 1 and the
 * error when there is no answer. The first start creates the store if it is missing, then builds
 * the settings model, which reports changes over D-Bus, and the platform services the window is
 * given.
 */
#include "SingleWindow.h"

#include "kewa/options/DBusSettingsBroadcast.h"
#include "kewa/options/SettingsModel.h"
#include "kewa/options/SettingsWindow.h"
#include "kewa/platform/CommandLine.h"
#include "kewa/platform/LinuxPlatform.h"
#include "kewa/platform/TimedateClockSetter.h"
#include "kewa/platform/X11Beeper.h"
#include "kewa/platform/X11Session.h"
#include "kewa/store/StoreCreation.h"
#include "kewa/store/StoreLocation.h"
#include "kewa/widgets/MessageBoxDialogs.h"
#include "kewa/widgets/QtTranslations.h"

#include <QApplication>

#include <cstdio>

namespace {

const kewa::platform::ProgramUsage kUsage{
    "options", "usage: options\n",
    "Opens the settings window of kewa; every change is saved at once. While it is open,\n"
    "another start brings it to the front.\n"};

} // namespace

int main(int argc, char* argv[])
{
    if (const auto status = kewa::platform::answerCommandLine(argc, argv, kUsage, argc == 1))
        return *status;
    if (!kewa::platform::prepareX11Session("options"))
        return 1;
    QApplication app(argc, argv);
    kewa::widgets::installQtTranslations(app);
    QApplication::setApplicationName(kewa::widgets::kApplicationTitle);

    // A Raise that arrives before setWindow does nothing, because the window shows itself in front
    // when it opens.
    kewa::options::SingleWindow single(kewa::store::storePath(), QDBusConnection::sessionBus());
    if (!single.isFirst()) {
        const QString error = single.raiseFirst();
        if (error.isEmpty())
            return 0;
        std::fprintf(stderr, "options: a settings window is open already but does not answer: %s\n",
                     qPrintable(error));
        return 1;
    }
    // Only the start that opens the window creates the store.
    kewa::store::createStoreIfMissing(kewa::store::storePath());
    kewa::options::DBusSettingsBroadcast broadcast;
    kewa::options::SettingsModel model(kewa::store::storePath(), broadcast);
    kewa::widgets::MessageBoxDialogs dialogs;
    kewa::platform::DetachedProcessStarter processes;
    kewa::platform::SystemClock clock;
    kewa::platform::BootUptime uptime;
    kewa::platform::TimedateClockSetter clockSetter;
    kewa::platform::X11Beeper beeper;
    kewa::options::SettingsWindow window({model, dialogs, processes, clock, uptime, clockSetter, beeper});
    // The window is handed over before show, so a later start's Raise finds it.
    single.setWindow(&window);
    window.show();
    return app.exec();
}
