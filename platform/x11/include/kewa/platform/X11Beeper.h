#pragma once
#include "kewa/platform/Beeper.h"

namespace kewa::platform {

// The display's bell.
class X11Beeper final : public Beeper {
public:
    void beep() override;
};

} // namespace kewa::platform
