#pragma once
#include <QString>

namespace kewa::store {

// For the programs a user starts: a store that does not exist yet is created and filled
// with the initial values in one group, as an installation would have left it. A store
// that exists is left as it is, even when it lacks values: its reads fail as they would.
// Returns true when this call created the store. A store that cannot be opened or filled
// is left to the program's own reads, which tell the user why.
bool createStoreIfMissing(const QString& path);

} // namespace kewa::store
