#pragma once
#include "kewa/settings/SettingsBroadcast.h"

#include <QString>

namespace kewa::settings {

// The settings-changed signal on the session bus. Listeners match on the path, the
// interface and the member below; the two integer arguments are always 0.
// Without a session bus nothing is sent and nothing is reported.
class DBusSettingsBroadcast final : public SettingsBroadcast {
public:
    static inline const QString kPath = QStringLiteral("/org/kewa/Varnel");
    static inline const QString kInterface = QStringLiteral("org.kewa.Varnel");
    static inline const QString kMember = QStringLiteral("rgxzz");

    void settingsChanged() override;
};

} // namespace kewa::settings
