#pragma once
#include "kewa/options/Settings.h"

#include "kewa/store/Registry.h"

namespace kewa::settings {
class SettingsBroadcast;
}

namespace kewa::options {

// Change codes written to "szzt" with every save: the group of settings a change
// belongs to.
enum ChangeCode : qint32 {
    kSmartTimingChosen = 0,
    kFixedIntervalChosen = 1,
    kOnTheHourChosen = 2,
    kSetMinuteChosen = 3,
    kMusicChanged = 4,
    kPicturesChanged = 5,
    kScreenSaverChanged = 6,
    kRestLengthChanged = 7,
    kWarningLeadChanged = 8,
    kPasswordChanged = 9,
    kFloatingWarningChanged = 11,
    kMaximsChanged = 12,
    kTimedProgramChanged = 13,
    kTimedShutdownChanged = 14,
    kIdleShutdownChanged = 15,
};

// The settings program's copy of the store, its load and its save.
//
// The copy is read once at start and written back whole by every save; only the smart
// timing state is read afresh (rereadSmartState). Saving does nothing until the load has
// finished (setLoaded), so handlers run while the window is being set up never write.
class SettingsModel {
public:
    SettingsModel(QString storePath, settings::SettingsBroadcast& broadcast);

    Settings& settings() { return m_settings; }
    const Settings& settings() const { return m_settings; }

    // Reads every value into the copy in one group and splits the rest content into its
    // parts. Throws StoreError naming the first value that could not be read; the copy
    // keeps what was read before it.
    void readStore();

    bool isLoaded() const { return m_loaded; }
    void setLoaded() { m_loaded = true; }

    // Writes the whole copy, "xgsz" true and "szzt" the code as one group, then sends
    // the settings-changed broadcast. Returns false (writing nothing) before the load has
    // finished. Throws StoreError when the store cannot be opened or a value cannot be
    // written: then nothing of this save is kept and nothing is sent.
    bool saveSettings(qint32 code);

    // Replaces the smart timing state by the stored one. A store that cannot be opened
    // leaves it as it is; a missing value throws StoreError.
    void rereadSmartState();

    const QString& storePath() const { return m_registry.path(); }

private:
    void writeAll(store::Registry& registry, qint32 code);

    Settings m_settings;
    bool m_loaded = false;
    store::Registry m_registry;
    settings::SettingsBroadcast& m_broadcast;
};

} // namespace kewa::options
