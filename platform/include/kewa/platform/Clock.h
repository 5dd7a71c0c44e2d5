#pragma once
#include <QDateTime>

namespace kewa::platform {

// Local wall-clock time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

} // namespace kewa::platform
