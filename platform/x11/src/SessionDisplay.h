#pragma once
#include <X11/Xlib.h>

namespace kewa::platform::x11 {

// An Xlib connection of the program's own (not Qt's) to $DISPLAY, opened once and kept:
// the one prepareX11Session checked with, or opened at the first call. nullptr without a
// display, where a headless Qt platform (offscreen, minimal) was chosen, and once the
// connection has broken (the X server went away).
Display* sessionDisplay();

} // namespace kewa::platform::x11
