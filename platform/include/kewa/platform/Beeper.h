/*
 * Interface for sounding a beep; each implementation decides how.
 */
#pragma once

namespace kewa::platform {

class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void beep() = 0;
};

} // namespace kewa::platform
