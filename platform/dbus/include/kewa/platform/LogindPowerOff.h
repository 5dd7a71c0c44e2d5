#pragma once
#include "kewa/platform/PowerOff.h"

namespace kewa::platform {

// org.freedesktop.login1.Manager.PowerOff on the system bus, without asking the user
// (logind's policy decides whether the session may).
class LogindPowerOff final : public PowerOff {
public:
    bool powerOff() override;
};

} // namespace kewa::platform
