#pragma once
#include <QStringList>

#include <optional>

namespace kewa::platform::wayland {

// The interface names of the globals $WAYLAND_DISPLAY's compositor announces, after one
// round trip on a connection opened and closed for the question; none without one.
std::optional<QStringList> offeredGlobals();

} // namespace kewa::platform::wayland
