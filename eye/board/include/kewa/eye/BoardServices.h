#pragma once
#include "kewa/eye/RandomSource.h"
#include "kewa/platform/Clock.h"
#include "kewa/platform/ScreenGeometry.h"
#include "kewa/platform/Uptime.h"

namespace kewa::eye {

// What the message board needs from outside: the local time, the machine's uptime, the
// draws for the reminder sentence and the screen's size. All must outlive the board.
struct BoardServices {
    const platform::Clock& clock;
    const platform::Uptime& uptime;
    RandomSource& random;
    const platform::ScreenGeometry& screen;
};

} // namespace kewa::eye
