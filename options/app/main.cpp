#include "kewa/options/DBusSettingsBroadcast.h"
#include "kewa/options/SettingsModel.h"
#include "kewa/options/SettingsWindow.h"
#include "kewa/platform/X11Beeper.h"
#include "kewa/store/StoreLocation.h"
#include "kewa/widgets/MessageBoxDialogs.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(kewa::widgets::kApplicationTitle);

    kewa::options::DBusSettingsBroadcast broadcast;
    kewa::options::SettingsModel model(kewa::store::storePath(), broadcast);
    kewa::widgets::MessageBoxDialogs dialogs;
    kewa::platform::X11Beeper beeper;
    kewa::options::SettingsWindow window({model, dialogs, beeper});
    window.show();
    return app.exec();
}
