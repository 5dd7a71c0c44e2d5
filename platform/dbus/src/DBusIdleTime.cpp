/*
 * Asks a desktop service on the session bus how long the user has been idle, through the method
 * that the stored Method names. The two factories give the GNOME Mutter and freedesktop
 * ScreenSaver variants. Each question is one blocking call that answers none on any failure.
 */
#include "kewa/platform/DBusIdleTime.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace kewa::platform {

namespace {

constexpr int kCallTimeoutMs = 500;

} // namespace

DBusIdleTime::Method DBusIdleTime::mutterIdleMonitor()
{
    return {QStringLiteral("org.gnome.Mutter.IdleMonitor"), QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core"),
            QStringLiteral("org.gnome.Mutter.IdleMonitor"), QStringLiteral("GetIdletime")};
}

DBusIdleTime::Method DBusIdleTime::freedesktopScreenSaver()
{
    return {QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
            QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("GetSessionIdleTime")};
}

std::optional<qint64> DBusIdleTime::idleMilliseconds()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return std::nullopt;
    const QDBusMessage call =
        QDBusMessage::createMethodCall(m_method.service, m_method.path, m_method.interface, m_method.name);
    // The call blocks for at most 500 ms; an error reply or a timeout is not a ReplyMessage and
    // gives none.
    const QDBusMessage reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    bool ok = false;
    // The first reply argument must convert to an integer, and a negative value counts as unknown.
    const qlonglong idle = reply.arguments().constFirst().toLongLong(&ok);
    if (!ok || idle < 0)
        return std::nullopt;
    return qint64(idle);
}

} // namespace kewa::platform
