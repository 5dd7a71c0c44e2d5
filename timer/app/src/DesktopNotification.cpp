/*
 * Shows a message as a desktop notification over the session bus without waiting for it. When the
 * bus or the service fails, the caller's fallback gets the text instead. Each answer stores the
 * returned id, and the next call passes it as the id to replace, so a new warning takes the place
 * of the previous one.
 */
#include "kewa/timer/DesktopNotification.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

namespace kewa::timer {

void DesktopNotification::notify(const QString& text, const std::function<void(const QString&)>& unanswered)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        // Without a bus the fallback runs at once, before notify returns.
        unanswered(text);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // In order: app name, id to replace, icon, summary, body, no actions, no hints, and -1 for the
    // server's default expiry.
    call << QStringLiteral("kewa") << m_lastId << QString() << QStringLiteral("kewa") << text << QStringList()
         << QVariantMap() << qint32(-1);
    // Never waited for: a missing service must not hold the timer up.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kAnswerMs));
    // The handler captures this, so the DesktopNotification must outlive every call still pending.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [this, watcher, text, unanswered] {
        const QDBusPendingReply<quint32> reply = *watcher;
        if (reply.isValid())
            m_lastId = reply.value();
        else
            unanswered(text);
        // The watcher is freed once the handler has returned.
        watcher->deleteLater();
    });
}

} // namespace kewa::timer
