/*
 * Asks logind over the system bus to power off, in one blocking call, and returns true only when
 * logind sends a method reply.
 */
#include "kewa/platform/LogindPowerOff.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace kewa::platform {

bool LogindPowerOff::powerOff()
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PowerOff"));
    call << false; // not interactive
    // The call waits up to 25 seconds; a timeout or an error reply gives false.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 25000);
    return reply.type() == QDBusMessage::ReplyMessage;
}

} // namespace kewa::platform
