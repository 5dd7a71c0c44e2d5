#pragma once
#include <QtGlobal>

namespace kewa::platform {

// Milliseconds since the machine started, as an unsigned 32-bit count: it wraps after
// about 49.7 days, and the code that reads it expects that.
class Uptime {
public:
    virtual ~Uptime() = default;
    virtual quint32 milliseconds() const = 0;
};

} // namespace kewa::platform
