#pragma once

namespace kewa::platform {

// Keeps the system's hot keys (window switching and the like) from other programs
// while our own windows still get their keys.
class KeyboardBlocker {
public:
    virtual ~KeyboardBlocker() = default;
    virtual void block() = 0;
    virtual void unblock() = 0;
};

} // namespace kewa::platform
