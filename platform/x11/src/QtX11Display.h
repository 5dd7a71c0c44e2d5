#pragma once
#include <X11/Xlib.h>

namespace kewa::platform::x11 {

// Qt's own Xlib connection, or nullptr when the application does not run on X11
// (no application object, or the offscreen platform).
Display* qtDisplay();

} // namespace kewa::platform::x11
