#pragma once
#include "kewa/platform/IdleTime.h"

namespace kewa::platform {

// The X server's own count of the time since the last input (the screen saver
// extension), asked on a connection of its own, so a program without windows needs no
// Qt Gui; none off X11, on a headless Qt platform, or without the extension.
class X11IdleTime final : public IdleTime {
public:
    std::optional<qint64> idleMilliseconds() override;
};

} // namespace kewa::platform
