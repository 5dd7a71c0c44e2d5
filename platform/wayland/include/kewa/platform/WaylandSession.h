#pragma once
#include <QStringList>

#include <optional>

namespace kewa::platform {

// What a rest needs of a Wayland compositor that it does not offer, asked on a connection
// of our own (no Qt Gui): the names of the missing protocols, empty when all are there;
// none when no compositor can be reached (WAYLAND_DISPLAY unset or refused).
std::optional<QStringList> missingWaylandRestProtocols();

// Call before the QApplication is made, in place of prepareX11Session. On a Wayland
// session whose compositor offers everything a rest needs the program becomes a native
// Wayland client and this returns true; otherwise it goes through XWayland as
// prepareX11Session does (false, with `ok` false when no X display can be reached either).
bool prepareWaylandRestSession(const char* programName, bool& ok);

} // namespace kewa::platform
