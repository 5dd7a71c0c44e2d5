#pragma once
#include "kewa/timer/TrayDBusTypes.h"

namespace kewa::timer {

// The tray's eye in teal on white, computed pixel by pixel (size x size, ARGB32 in network
// byte order), so neither an image library nor an icon file is needed at run time.
DBusImage eyeIcon(int size);

} // namespace kewa::timer
