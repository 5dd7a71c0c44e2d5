#pragma once
#include <QString>

namespace kewa::platform {
class Clock;
class Beeper;
class Dialogs;
class ProcessStarter;
class SystemClockSetter;
class Uptime;
}

namespace kewa::options {

class SettingsModel;

// What the settings window and its pages are given from outside: the copy of the store
// and the operating system's services they use. Tests pass doubles for the services.
struct OptionsServices {
    SettingsModel& model;
    platform::Dialogs& dialogs;
    platform::ProcessStarter& processes;
    platform::Clock& clock;               // local wall-clock time
    platform::Uptime& uptime;             // milliseconds since the machine started
    platform::SystemClockSetter& clockSetter;
    platform::Beeper& beeper;
    // Where the screen hacks are kept (Debian's folder of xscreensaver's hacks).
    QString screenSaverFolder = QStringLiteral("/usr/libexec/xscreensaver");
};

} // namespace kewa::options
