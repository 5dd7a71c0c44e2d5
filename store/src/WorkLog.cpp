#include "kewa/store/WorkLog.h"

#include "kewa/store/DateTime.h"
#include "kewa/store/ValueNames.h"

namespace kewa::store {

void depositWorkLog(Registry& registry, const QString& event)
{
    registry.writeString(indexedName(QStringLiteral("jl"), 0), event);
}

void depositWorkLog(Registry& registry, const QString& event, const QDateTime& stamp)
{
    depositWorkLog(registry, event);
    registry.writeString(indexedName(QStringLiteral("jls"), 0), logStamp(stamp));
}

} // namespace kewa::store
