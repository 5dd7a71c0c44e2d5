/*
 * Serves a flat menu to the panel over D-Bus. Entries are kept in order in m_entries, and an
 * entry's id is its position counted from 1, with id 0 standing for the menu itself. Adding an
 * entry bumps the revision and emits LayoutUpdated, so a panel asks for the layout again. Queries
 * build each entry's properties through properties(). Clicks arriving through Event or EventGroup
 * go through click(), which runs the entry's action later from the event loop. A separator is an
 * entry with an empty label.
 */
#include "kewa/timer/DBusMenu.h"

#include <QDBusError>
#include <QTimer>

namespace kewa::timer {

DBusMenu::DBusMenu(QObject* parent) : QObject(parent) {}

// Returns the new entry's id, its position counted from 1: the first entry added gets 1. Parent 0
// in LayoutUpdated says the whole menu changed.
int DBusMenu::addEntry(const QString& label, std::function<void()> action)
{
    m_entries.push_back({label, std::move(action)});
    ++m_revision;
    emit LayoutUpdated(m_revision, 0);
    return int(m_entries.size());
}

void DBusMenu::addSeparator()
{
    // A default Entry has an empty label and no action, which properties() turns into a separator;
    // it still takes up an id.
    m_entries.push_back({});
    ++m_revision;
    emit LayoutUpdated(m_revision, 0);
}

QStringList DBusMenu::labels() const
{
    // Separators are left out, so the list is shorter than the number of ids by one per separator.
    QStringList labels;
    for (const Entry& entry : m_entries) {
        if (!entry.label.isEmpty())
            labels.append(entry.label);
    }
    return labels;
}

bool DBusMenu::exists(int id) const
{
    // With three entries, ids 0 to 3 exist and 4 does not.
    return id >= 0 && id <= int(m_entries.size());
}

// Precondition: exists(id), since id - 1 indexes m_entries unchecked. Empty names means all
// properties; otherwise unknown names are dropped silently.
QVariantMap DBusMenu::properties(int id, const QStringList& names) const
{
    QVariantMap all;
    if (id == 0) {
        all.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
    } else {
        const Entry& entry = m_entries[size_t(id - 1)];
        if (entry.label.isEmpty()) {
            all.insert(QStringLiteral("type"), QStringLiteral("separator"));
        } else {
            all.insert(QStringLiteral("label"), entry.label);
            all.insert(QStringLiteral("enabled"), true);
        }
        all.insert(QStringLiteral("visible"), true);
    }
    if (names.isEmpty())
        return all;
    QVariantMap chosen;
    for (const QString& name : names) {
        if (all.contains(name))
            chosen.insert(name, all.value(name));
    }
    return chosen;
}

uint DBusMenu::GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                         DBusMenuLayoutItem& layout)
{
    // Reset first, so an unknown parent gets back an empty item with id 0, not stale content.
    layout = {};
    if (!exists(parentId))
        return m_revision;
    layout.id = parentId;
    layout.properties = properties(parentId, propertyNames);
    // Only the menu itself has entries below it.
    if (parentId == 0 && recursionDepth != 0) {
        // Any nonzero depth, negative included, lists every entry once; entries have no children
        // of their own.
        for (int id = 1; id <= int(m_entries.size()); ++id)
            layout.children.append({id, properties(id, propertyNames), {}});
    }
    return m_revision;
}

DBusMenuItemList DBusMenu::GetGroupProperties(const QList<int>& ids, const QStringList& propertyNames)
{
    DBusMenuItemList items;
    // Unknown ids are skipped, not reported, so the result can be shorter than ids.
    for (int id : ids) {
        if (exists(id))
            items.append({id, properties(id, propertyNames)});
    }
    return items;
}

QDBusVariant DBusMenu::GetProperty(int id, const QString& name)
{
    // properties(id, {}) holds every property, so a name it lacks yields an invalid QVariant.
    const QVariant value = exists(id) ? properties(id, {}).value(name) : QVariant();
    if (!value.isValid() && calledFromDBus()) {
        // An empty variant cannot travel: without an error the caller would wait for its time-out.
        sendErrorReply(QDBusError::InvalidArgs, exists(id) ? QStringLiteral("no property '%1'").arg(name)
                                                           : QStringLiteral("no menu item %1").arg(id));
        return QDBusVariant(QString());
    }
    return QDBusVariant(value);
}

bool DBusMenu::click(int id, const QString& eventId)
{
    // False only for ids naming no entry, the menu itself included; events other than "clicked"
    // are accepted and do nothing.
    if (id < 1 || !exists(id))
        return false;
    if (eventId != QLatin1String("clicked"))
        return true;
    const std::function<void()>& action = m_entries[size_t(id - 1)].action;
    if (action)
        QTimer::singleShot(0, this, action);
    return true;
}

void DBusMenu::Event(int id, const QString& eventId, const QDBusVariant&, uint)
{
    // An unknown id is dropped without an error reply; data and timestamp are not used.
    click(id, eventId);
}

QList<int> DBusMenu::EventGroup(const DBusMenuEventList& events)
{
    // Returns the ids naming no entry; known ones are clicked in the order given.
    QList<int> unknown;
    for (const DBusMenuEvent& event : events) {
        if (!click(event.id, event.eventId))
            unknown.append(event.id);
    }
    return unknown;
}

bool DBusMenu::AboutToShow(int)
{
    return false; // the entries never change while the menu is open
}

QList<int> DBusMenu::AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors)
{
    // idErrors comes from the caller, so it is cleared first; no id ever needs refreshing, so the
    // return is always empty.
    idErrors.clear();
    for (int id : ids) {
        if (!exists(id))
            idErrors.append(id);
    }
    return {};
}

} // namespace kewa::timer

#include "kewa/timer/moc_DBusMenu.cpp"
