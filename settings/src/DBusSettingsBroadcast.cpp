/*
 * Sends the settings signal with two zero integers on the session bus, returning silently when no
 * bus is connected.
 */
#include "kewa/settings/DBusSettingsBroadcast.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace kewa::settings {

void DBusSettingsBroadcast::settingsChanged()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, kMember);
    signal << qint32(0) << qint32(0);
    bus.send(signal);
}

} // namespace kewa::settings
