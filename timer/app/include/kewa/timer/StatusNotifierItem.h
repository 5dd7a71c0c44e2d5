#pragma once
#include "kewa/timer/TrayDBusTypes.h"

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QObject>

class QDBusServiceWatcher;

namespace kewa::timer {

class DBusMenu;

// The icon in the panel, spoken over D-Bus as current panels expect it (a service
// org.kde.StatusNotifierItem-<pid>-<n> with the object /StatusNotifierItem, announced to
// the panel's org.kde.StatusNotifierWatcher), with its menu at /MenuBar. Without a watcher
// nothing shows; when one appears later, the icon is announced to it then.
class StatusNotifierItem : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ category)
    Q_PROPERTY(QString Id READ id)
    Q_PROPERTY(QString Title READ title)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(int WindowId READ windowId)
    Q_PROPERTY(QString IconName READ iconName)
    Q_PROPERTY(kewa::timer::DBusImageList IconPixmap READ iconPixmap)
    Q_PROPERTY(QString OverlayIconName READ emptyName)
    Q_PROPERTY(kewa::timer::DBusImageList OverlayIconPixmap READ noImages)
    Q_PROPERTY(QString AttentionIconName READ emptyName)
    Q_PROPERTY(kewa::timer::DBusImageList AttentionIconPixmap READ noImages)
    Q_PROPERTY(QString AttentionMovieName READ emptyName)
    Q_PROPERTY(kewa::timer::DBusToolTip ToolTip READ toolTip)
    Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)
    Q_PROPERTY(QDBusObjectPath Menu READ menu)

public:
    // `menu` is exported beside the icon; both stay on `bus` until the item is destroyed.
    StatusNotifierItem(DBusMenu& menu, QDBusConnection bus, QObject* parent = nullptr);
    ~StatusNotifierItem() override;

    void setToolTip(const QString& text);
    // A watcher took the icon: a panel may show it.
    bool isRegistered() const { return m_registered; }
    QString serviceName() const { return m_serviceName; }

    QString category() const { return QStringLiteral("ApplicationStatus"); }
    QString id() const { return QStringLiteral("resttimer"); }
    QString title() const { return QStringLiteral("kewa"); }
    QString status() const { return QStringLiteral("Active"); }
    int windowId() const { return 0; }
    // "kewa" where the icon is installed in the icon theme; otherwise empty, so that panels
    // draw the picture instead of looking for a name they cannot find.
    QString iconName() const { return m_iconName; }
    DBusImageList iconPixmap() const { return m_pixmaps; }
    QString emptyName() const { return {}; }
    DBusImageList noImages() const { return {}; }
    DBusToolTip toolTip() const;
    bool itemIsMenu() const { return true; }
    QDBusObjectPath menu() const;

public slots:
    // Clicks on the icon: the panel opens the menu itself.
    Q_SCRIPTABLE void Activate(int x, int y);
    Q_SCRIPTABLE void SecondaryActivate(int x, int y);
    Q_SCRIPTABLE void ContextMenu(int x, int y);
    Q_SCRIPTABLE void Scroll(int delta, const QString& orientation);

signals:
    Q_SCRIPTABLE void NewTitle();
    Q_SCRIPTABLE void NewIcon();
    Q_SCRIPTABLE void NewToolTip();
    Q_SCRIPTABLE void NewStatus(const QString& status);
    // A watcher took the icon (again).
    void registered();

private:
    void registerWithWatcher();

    QDBusConnection m_bus;
    QString m_serviceName;
    QString m_toolTip;
    QString m_iconName;
    DBusImageList m_pixmaps;
    QDBusServiceWatcher* m_watcher = nullptr;
    bool m_exported = false;
    bool m_registered = false;
};

} // namespace kewa::timer
