#pragma once

namespace kewa::eye {

// The interval of the rest program's three one-second timers: $KEWA_TICK_MS when it is a
// positive whole number (tests run whole rests fast), else 1000.
int timerIntervalMs();

} // namespace kewa::eye
