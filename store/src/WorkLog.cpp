/*
 * Keeps a rolling log in indexed registry strings. Slot 0 holds one deposited event and its stamp.
 * Filing moves the deposit into slot 1 after shifting every older entry up one, so the entry at
 * kWorkLogEntries falls off.
 */
#include "kewa/store/WorkLog.h"

#include "kewa/store/DateTime.h"
#include "kewa/store/ValueNames.h"

namespace kewa::store {
namespace {

QString eventName(int n)
{
    return indexedName(QStringLiteral("jl"), n);
}

QString stampName(int n)
{
    return indexedName(QStringLiteral("jls"), n);
}

} // namespace

void depositWorkLog(Registry& registry, const QString& event)
{
    registry.writeString(eventName(0), event);
}

void depositWorkLog(Registry& registry, const QString& event, const QDateTime& stamp)
{
    depositWorkLog(registry, event);
    registry.writeString(stampName(0), logStamp(stamp));
}

bool fileWorkLogDeposit(Registry& registry, const QDateTime& filedAt)
{
    const QString event = registry.readString(eventName(0));
    if (event.isEmpty())
        return false;
    QString stamp = registry.readString(stampName(0));
    if (stamp.isEmpty())
        stamp = logStamp(filedAt);
    // Runs from the top down, so each entry is copied before its slot is overwritten; with four
    // entries the copies are 3→4, then 2→3, then 1→2.
    for (int n = kWorkLogEntries; n > 1; --n) {
        registry.writeString(eventName(n), registry.readString(eventName(n - 1)));
        registry.writeString(stampName(n), registry.readString(stampName(n - 1)));
    }
    registry.writeString(eventName(1), event);
    registry.writeString(stampName(1), stamp);
    registry.writeString(eventName(0), QString());
    registry.writeString(stampName(0), QString());
    return true;
}

void recordWorkLogEvent(Registry& registry, const QString& event, const QDateTime& stamp)
{
    // Files any deposit left unfiled earlier first, so the new event does not overwrite it.
    fileWorkLogDeposit(registry, stamp);
    depositWorkLog(registry, event, stamp);
    fileWorkLogDeposit(registry, stamp);
}

} // namespace kewa::store
