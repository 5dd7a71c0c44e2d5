#pragma once

class QWindow;
struct wl_compositor;
struct wl_display;
struct wl_pointer;
struct wl_seat;
struct wl_surface;

namespace kewa::platform::wayland {

// Qt's own Wayland objects, through its platform native interface; nullptr when Qt does
// not run on its Wayland platform (or the window has no surface: not shown).
wl_display* qtDisplay();
wl_compositor* qtCompositor();
wl_seat* qtSeat();
// Qt's pointer of its seat; none while the seat has no pointer.
wl_pointer* qtPointer();
wl_surface* surfaceOf(QWindow* window);

} // namespace kewa::platform::wayland
