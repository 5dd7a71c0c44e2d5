/*
 * Loads the ten filed work log entries from the store and formats them as lines of stamp and event
 * for display.
 */
#include "kewa/settings/WorkLogText.h"

#include "kewa/store/Registry.h"

#include <QStringList>

namespace kewa::settings {

WorkLog readWorkLog(store::Registry& registry)
{
    WorkLog log;
    for (int n = 1; n <= store::kWorkLogEntries; ++n) {
        WorkLogEntry& entry = log[n - 1];
        entry.event = registry.readString(store::indexedName(QStringLiteral("jl"), n));
        entry.stamp = registry.readString(store::indexedName(QStringLiteral("jls"), n));
    }
    return log;
}

QString workLogText(const WorkLog& log)
{
    QStringList lines;
    // Walks backwards, so entry 10 comes first and entry 1 last; the lines are joined by '\r' with
    // none after the last.
    for (auto entry = log.rbegin(); entry != log.rend(); ++entry)
        lines.append(entry->stamp + QStringLiteral("      ") + entry->event);
    return lines.join(u'\r');
}

QString workLogBoxText(const WorkLog& log)
{
    // The same lines, broken by '\n' for a text box.
    return workLogText(log).replace(u'\r', u'\n');
}

} // namespace kewa::settings
