#pragma once
#include <QDateTime>

namespace kewa::platform {

// Sets the machine's clock. Tests pass a double: a test machine's clock is never set.
class SystemClockSetter {
public:
    virtual ~SystemClockSetter() = default;
    virtual bool setUtc(const QDateTime& utc) = 0;
};

} // namespace kewa::platform
