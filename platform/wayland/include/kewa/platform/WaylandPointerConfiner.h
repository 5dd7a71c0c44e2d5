#pragma once
#include "kewa/platform/PointerConfiner.h"

#include <functional>
#include <memory>

class QWindow;

namespace kewa::platform {

namespace wayland {
class Confinement;
class Constraints;
}

// Confines the pointer to the rectangle inside the window that holds it (the rest's front
// window): a persistent zwp_pointer_constraints_v1 confinement on the window's surface with
// the rectangle, turned into the window's own coordinates, as its region. The compositor
// holds it while that window has the focus. A window that is not shown yet, or a seat
// without a pointer, is tried again at the next call. Needs Qt on its Wayland platform and
// the protocol; otherwise it does nothing. The compositor drops the confinement by itself
// when our connection ends.
class WaylandPointerConfiner final : public PointerConfiner {
public:
    WaylandPointerConfiner();
    ~WaylandPointerConfiner() override;
    WaylandPointerConfiner(const WaylandPointerConfiner&) = delete;
    WaylandPointerConfiner& operator=(const WaylandPointerConfiner&) = delete;

    // The window whose surface the pointer is held in; asked at every confine().
    void setWindow(std::function<QWindow*()> window) { m_window = std::move(window); }

    // Cheap when called again with the same rectangle and window while confined.
    void confine(const QRect& screenRect) override;
    void release() override;
    // The compositor says the pointer is confined now.
    bool isHeld() const;

private:
    std::function<QWindow*()> m_window;
    std::unique_ptr<wayland::Constraints> m_constraints;
    std::unique_ptr<wayland::Confinement> m_confinement;
};

} // namespace kewa::platform
