#include "kewa/options/DBusSettingsBroadcast.h"
#include "kewa/options/SettingsModel.h"
#include "kewa/options/Tpropotivce.h"
#include "kewa/store/StoreCreation.h"
#include "kewa/store/StoreLocation.h"
#include "kewa/widgets/MessageBoxDialogs.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(kewa::widgets::kApplicationTitle);

    kewa::store::createStoreIfMissing(kewa::store::storePath());
    kewa::options::DBusSettingsBroadcast broadcast;
    kewa::options::SettingsModel model(kewa::store::storePath(), broadcast);
    kewa::widgets::MessageBoxDialogs dialogs;
    kewa::options::Tpropotivce window({model, dialogs});
    window.show();
    return app.exec();
}
