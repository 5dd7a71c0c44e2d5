#pragma once
#include "kewa/store/Registry.h"

#include <QDateTime>

namespace kewa::store {

// Puts one event into the deposit slot "jl[0]"; the stamp goes to "jls[0]" when given.
// The key must be open; write failures throw like any write.
void depositWorkLog(Registry& registry, const QString& event);
void depositWorkLog(Registry& registry, const QString& event, const QDateTime& stamp);

} // namespace kewa::store
