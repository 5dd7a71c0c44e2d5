#pragma once

namespace kewa::platform {

// Switches the computer off. Tests pass a double: a test machine is never powered off.
class PowerOff {
public:
    virtual ~PowerOff() = default;
    // False when the request could not be made or was refused.
    virtual bool powerOff() = 0;
};

} // namespace kewa::platform
