#pragma once
#include <QString>

namespace kewa::platform {

// The name the machine's owner is addressed by; empty when none is known.
class OwnerName {
public:
    virtual ~OwnerName() = default;
    virtual QString ownerName() const = 0;
};

} // namespace kewa::platform
