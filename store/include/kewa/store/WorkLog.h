#pragma once
#include "kewa/store/Registry.h"

#include <QDateTime>

namespace kewa::store {

// Puts one event into the deposit slot "jl[0]"; the stamp goes to "jls[0]" when given.
// The key must be open; write failures throw like any write.
void depositWorkLog(Registry& registry, const QString& event);
void depositWorkLog(Registry& registry, const QString& event, const QDateTime& stamp);

// Files the event in the deposit slot as entry 1 and moves the older entries down, the
// oldest falling off after entry 10; then empties the slot, so an event is filed once.
// A deposit without a stamp (rest-then-work writes none) is stamped `filedAt`, not left
// with the stamp of the event before it. False, writing nothing, when the slot is empty.
// The key must be open; read and write failures throw.
bool fileWorkLogDeposit(Registry& registry, const QDateTime& filedAt);

// Files whatever waits in the slot, then deposits and files `event` stamped `stamp`: for
// the resident timer's own events, which must not replace a waiting one.
void recordWorkLogEvent(Registry& registry, const QString& event, const QDateTime& stamp);

} // namespace kewa::store
