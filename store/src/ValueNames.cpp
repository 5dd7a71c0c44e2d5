/*
 * Builds array-style value names: base "jl" with index 3 gives "jl[3]".
 */
#include "kewa/store/ValueNames.h"

namespace kewa::store {

QString indexedName(const QString& base, int index)
{
    return base + u'[' + QString::number(index) + u']';
}

} // namespace kewa::store
