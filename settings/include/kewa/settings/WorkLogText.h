#pragma once
#include "kewa/store/ValueNames.h"

#include <QString>
#include <array>

namespace kewa::store {
class Registry;
}

namespace kewa::settings {

struct WorkLogEntry {
    QString stamp; // "jls[n]"
    QString event; // "jl[n]"
};

// Entries 1 to 10 as filed, entry 1 (the newest) first.
using WorkLog = std::array<WorkLogEntry, store::kWorkLogEntries>;

// Reads the filed entries; the key must be open. A value that is not a text throws
// StoreError.
WorkLog readWorkLog(store::Registry& registry);

// Ten lines, oldest entry first: stamp, six blanks, event; joined by single carriage
// returns with nothing after the last.
QString workLogText(const WorkLog& log);

// The same lines as a message box shows them: it breaks lines at line feeds, not at
// carriage returns.
QString workLogBoxText(const WorkLog& log);

inline const QString kRestThenWorkEvent = QStringLiteral("休息后连续工作一小时");
inline const QString kSmartTimingRefusal = QStringLiteral("智能记时状态下,无需使用此功能!");

} // namespace kewa::settings
