#pragma once
#include "kewa/timer/TrayDBusTypes.h"

#include <QDBusContext>
#include <QObject>
#include <QStringList>

#include <functional>
#include <vector>

namespace kewa::timer {

// A flat menu that the panel draws from its description on the bus (the panels' menu
// protocol, interface com.canonical.dbusmenu): entries with a label, separators, and what
// a click on an entry does. Ids start at 1; 0 is the menu itself.
class DBusMenu : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ version)
    Q_PROPERTY(QString TextDirection READ textDirection)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(QStringList IconThemePath READ iconThemePath)

public:
    explicit DBusMenu(QObject* parent = nullptr);

    // Returns the new entry's id.
    int addEntry(const QString& label, std::function<void()> action);
    void addSeparator();
    // The labels of the entries, separators left out, in order.
    QStringList labels() const;

    uint version() const { return 3; }
    QString textDirection() const { return QStringLiteral("ltr"); }
    QString status() const { return QStringLiteral("normal"); }
    QStringList iconThemePath() const { return {}; }

public slots:
    Q_SCRIPTABLE uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                                kewa::timer::DBusMenuLayoutItem& layout);
    Q_SCRIPTABLE kewa::timer::DBusMenuItemList GetGroupProperties(const QList<int>& ids,
                                                                  const QStringList& propertyNames);
    Q_SCRIPTABLE QDBusVariant GetProperty(int id, const QString& name);
    Q_SCRIPTABLE void Event(int id, const QString& eventId, const QDBusVariant& data, uint timestamp);
    Q_SCRIPTABLE QList<int> EventGroup(const kewa::timer::DBusMenuEventList& events);
    Q_SCRIPTABLE bool AboutToShow(int id);
    Q_SCRIPTABLE QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors);

signals:
    Q_SCRIPTABLE void LayoutUpdated(uint revision, int parent);
    Q_SCRIPTABLE void ItemsPropertiesUpdated(const kewa::timer::DBusMenuItemList& updatedProperties,
                                             const kewa::timer::DBusMenuItemKeysList& removedProperties);
    Q_SCRIPTABLE void ItemActivationRequested(int id, uint timestamp);

private:
    struct Entry {
        QString label; // empty: a separator
        std::function<void()> action;
    };

    bool exists(int id) const;
    QVariantMap properties(int id, const QStringList& names) const;
    // A click, carried out after the panel's call is answered (quitting may end the bus).
    bool click(int id, const QString& eventId);

    std::vector<Entry> m_entries;
    uint m_revision = 1;
};

} // namespace kewa::timer
