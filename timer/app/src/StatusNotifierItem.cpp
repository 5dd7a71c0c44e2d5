/*
 * Publishes the timer as a StatusNotifierItem tray icon over D-Bus. It exports itself and the
 * given menu on fixed object paths, claims a per-process service name, and registers that name
 * with the watcher service, again each time the watcher reappears. Tooltip changes are announced
 * with NewToolTip, and activation, context-menu and scroll requests are accepted and ignored.
 * Without a bus connection, or when any export fails, the item stays unpublished and no watcher is
 * created.
 */
#include "kewa/timer/StatusNotifierItem.h"

#include "kewa/timer/DBusMenu.h"
#include "kewa/timer/EyeIcon.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QStandardPaths>

#include <unistd.h>

namespace kewa::timer {
namespace {

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kItemPath = QStringLiteral("/StatusNotifierItem");
const QString kMenuPath = QStringLiteral("/MenuBar");
constexpr auto kExported = QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportScriptableSignals
                           | QDBusConnection::ExportAllProperties;

int g_items = 0; // numbers the items of this process, as the service name wants

} // namespace

StatusNotifierItem::StatusNotifierItem(DBusMenu& menu, QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , m_bus(std::move(bus))
    , m_serviceName(QStringLiteral("org.kde.StatusNotifierItem-%1-%2").arg(::getpid()).arg(++g_items))
    , m_pixmaps({eyeIcon(16), eyeIcon(22), eyeIcon(32)})
{
    // The theme icon name is offered only when the icon is installed; the 16, 22 and 32 pixel
    // pixmaps are sent either way.
    if (!QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                QStringLiteral("icons/hicolor/scalable/apps/kewa.svg"))
             .isEmpty())
        m_iconName = QStringLiteral("kewa");
    // Registered before export, since the exported properties and signals use these types.
    registerTrayDBusTypes();
    if (!m_bus.isConnected())
        return;
    // The && stops at the first failure, so later registrations are skipped.
    m_exported = m_bus.registerObject(kItemPath, this, kExported)
                 && m_bus.registerObject(kMenuPath, &menu, kExported) && m_bus.registerService(m_serviceName);
    if (!m_exported)
        return;
    m_watcher = new QDBusServiceWatcher(kWatcherService, m_bus,
                                        QDBusServiceWatcher::WatchForRegistration
                                            | QDBusServiceWatcher::WatchForUnregistration,
                                        this);
    connect(m_watcher, &QDBusServiceWatcher::serviceRegistered, this, &StatusNotifierItem::registerWithWatcher);
    // Losing the watcher only clears the flag; the serviceRegistered connection registers again
    // when a watcher returns.
    connect(m_watcher, &QDBusServiceWatcher::serviceUnregistered, this, [this] { m_registered = false; });
    registerWithWatcher();
}

StatusNotifierItem::~StatusNotifierItem()
{
    if (!m_bus.isConnected())
        return;
    m_bus.unregisterService(m_serviceName);
    m_bus.unregisterObject(kMenuPath);
    m_bus.unregisterObject(kItemPath);
}

void StatusNotifierItem::registerWithWatcher()
{
    QDBusMessage call = QDBusMessage::createMethodCall(kWatcherService, QStringLiteral("/StatusNotifierWatcher"),
                                                       kWatcherService, QStringLiteral("RegisterStatusNotifierItem"));
    call << m_serviceName;
    // Never waited for: without a panel the call fails, and the timer goes on without a tray.
    auto* pending = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        // deleteLater rather than delete, since the watcher is still emitting this signal.
        finished->deleteLater();
        m_registered = !finished->isError();
        if (m_registered)
            emit registered();
    });
}

void StatusNotifierItem::setToolTip(const QString& text)
{
    // Unchanged text emits nothing, so panels are not asked to refetch.
    if (text == m_toolTip)
        return;
    m_toolTip = text;
    emit NewToolTip();
}

DBusToolTip StatusNotifierItem::toolTip() const
{
    // Icon name, pixmaps and the text as title, with an empty description.
    return {iconName(), m_pixmaps, m_toolTip, QString()};
}

QDBusObjectPath StatusNotifierItem::menu() const
{
    return QDBusObjectPath(kMenuPath);
}

void StatusNotifierItem::Activate(int, int) {}

void StatusNotifierItem::SecondaryActivate(int, int) {}

void StatusNotifierItem::ContextMenu(int, int) {}

void StatusNotifierItem::Scroll(int, const QString&) {}

} // namespace kewa::timer

#include "kewa/timer/moc_StatusNotifierItem.cpp"
