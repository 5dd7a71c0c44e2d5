#pragma once
#include <QString>

namespace kewa::platform {
class Dialogs;
}

namespace kewa::options {

class SettingsModel;

// What the settings window and its pages are given from outside: the copy of the store
// and the operating system's services they use. Tests pass doubles for the services.
struct OptionsServices {
    SettingsModel& model;
    platform::Dialogs& dialogs;
    // Where the screen hacks are kept (Debian's folder of xscreensaver's hacks).
    QString screenSaverFolder = QStringLiteral("/usr/libexec/xscreensaver");
};

} // namespace kewa::options
