#pragma once
#include <QString>

namespace kewa::store {

// Sixteen hex digits that name one store file however its path is written (relative, through
// a link): what one program per store goes by, a bus name for instance.
QString storeKey(const QString& storePath);

} // namespace kewa::store
