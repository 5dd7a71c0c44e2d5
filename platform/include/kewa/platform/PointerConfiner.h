#pragma once
#include <QRect>

namespace kewa::platform {

// Keeps the pointer inside a screen rectangle until released.
class PointerConfiner {
public:
    virtual ~PointerConfiner() = default;
    virtual void confine(const QRect& screenRect) = 0;
    virtual void release() = 0;
};

} // namespace kewa::platform
