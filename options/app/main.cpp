#include "kewa/options/DBusSettingsBroadcast.h"
#include "kewa/options/SettingsModel.h"
#include "kewa/options/SettingsWindow.h"
#include "kewa/platform/LinuxPlatform.h"
#include "kewa/platform/X11Beeper.h"
#include "kewa/platform/X11Session.h"
#include "kewa/store/StoreCreation.h"
#include "kewa/store/StoreLocation.h"
#include "kewa/widgets/MessageBoxDialogs.h"
#include "kewa/widgets/QtTranslations.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    if (!kewa::platform::prepareX11Session("options"))
        return 1;
    QApplication app(argc, argv);
    kewa::widgets::installQtTranslations(app);
    QApplication::setApplicationName(kewa::widgets::kApplicationTitle);

    kewa::store::createStoreIfMissing(kewa::store::storePath());
    kewa::options::DBusSettingsBroadcast broadcast;
    kewa::options::SettingsModel model(kewa::store::storePath(), broadcast);
    kewa::widgets::MessageBoxDialogs dialogs;
    kewa::platform::DetachedProcessStarter processes;
    kewa::platform::SystemClock clock;
    kewa::platform::BootUptime uptime;
    kewa::platform::RealtimeClockSetter clockSetter;
    kewa::platform::X11Beeper beeper;
    kewa::options::SettingsWindow window({model, dialogs, processes, clock, uptime, clockSetter, beeper});
    window.show();
    return app.exec();
}
