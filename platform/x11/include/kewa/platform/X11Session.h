#pragma once

namespace kewa::platform {

// Call before the QApplication is made. Grabbing the keyboard and confining the pointer
// exist only under X11, so every program of kewa talks X11 whatever the desktop prefers:
// on a Wayland desktop that is XWayland. Qt's headless platforms (offscreen, minimal) are
// left as they are. Without a reachable X display Qt would abort, so this prints one line
// naming the program and returns false; the caller exits with status 1.
bool prepareX11Session(const char* programName);

// A Wayland desktop, where other programs' input cannot be held by an X11 client.
bool isWaylandSession();

} // namespace kewa::platform
