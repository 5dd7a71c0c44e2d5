#pragma once

class QWidget;

namespace kewa::platform {

// For a small window that stands at a place of its own (the top of the primary screen, a
// corner) above the user's work. On a Wayland desktop such a window goes through XWayland,
// and the compositor places managed X11 windows itself (centred, or tiled) and stacks them
// among the native ones as it likes; there the window is shown unmanaged (override-
// redirect), which every compositor keeps where the program put it, above the others. An
// X11 window manager honours the place and the stay-on-top hint: nothing changes there.
// Call before the window is first shown.
void keepOwnPlace(QWidget& window);

} // namespace kewa::platform
