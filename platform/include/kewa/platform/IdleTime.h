#pragma once
#include <QtGlobal>

#include <optional>

namespace kewa::platform {

// How long the user has not touched the keyboard or the mouse.
class IdleTime {
public:
    virtual ~IdleTime() = default;
    // Milliseconds since the last input; none when it cannot be known.
    virtual std::optional<qint64> idleMilliseconds() = 0;
};

} // namespace kewa::platform
