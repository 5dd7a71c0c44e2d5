#include "kewa/store/StoreCreation.h"

#include "kewa/store/InitialValues.h"
#include "kewa/store/Registry.h"

namespace kewa::store {

bool createStoreIfMissing(const QString& path)
{
    Registry registry(path);
    if (!registry.openKey())
        return false;
    if (!registry.createdStore()) {
        registry.closeKey();
        return false;
    }
    try {
        addMissingInitialValues(registry);
    } catch (const StoreError&) {
        // Whole or not at all: the next start finds no store and tries again.
        registry.abandonKey();
        return false;
    }
    registry.closeKey();
    return registry.lastError().isEmpty();
}

} // namespace kewa::store
