#pragma once
#include "kewa/eye/RandomSource.h"
#include "kewa/platform/Clock.h"
#include "kewa/platform/Uptime.h"

#include <QSize>

namespace kewa::eye {

// What the message board needs from outside: the local time, the machine's uptime and
// the draws for the reminder sentence (all must outlive the board), and the screen's
// size in pixels (an empty size means the primary screen's).
struct BoardServices {
    const platform::Clock& clock;
    const platform::Uptime& uptime;
    RandomSource& random;
    QSize screenSize;
};

} // namespace kewa::eye
