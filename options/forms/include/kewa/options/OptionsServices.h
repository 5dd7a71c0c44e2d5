#pragma once

namespace kewa::platform {
class Beeper;
class Dialogs;
}

namespace kewa::options {

class SettingsModel;

// What the settings window and its pages are given from outside: the copy of the store
// and the operating system's services they use. Tests pass doubles for the services.
struct OptionsServices {
    SettingsModel& model;
    platform::Dialogs& dialogs;
    platform::Beeper& beeper;
};

} // namespace kewa::options
