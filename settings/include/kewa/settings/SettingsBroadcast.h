#pragma once

namespace kewa::settings {

// Tells whoever listens that the settings in the store have changed.
class SettingsBroadcast {
public:
    virtual ~SettingsBroadcast() = default;
    virtual void settingsChanged() = 0;
};

} // namespace kewa::settings
