#pragma once
#include "kewa/platform/PointerConfiner.h"

#include <memory>

struct _XDisplay;

namespace kewa::platform {

namespace x11 {
class GrabRetry;
}

// Confines the pointer with an active pointer grab on Qt's own X connection, confined to
// an input-only window laid over the rectangle. The grab reports events meant for our own
// windows as usual, so they still get clicks and double-clicks; everything else is
// swallowed. While another client holds the pointer the grab is retried once a second.
// X drops the grab by itself when our connection ends (exit, crash, kill).
class X11PointerConfiner final : public PointerConfiner {
public:
    X11PointerConfiner();
    ~X11PointerConfiner() override;
    X11PointerConfiner(const X11PointerConfiner&) = delete;
    X11PointerConfiner& operator=(const X11PointerConfiner&) = delete;

    // Cheap when called again with the same rectangle while the grab holds.
    void confine(const QRect& screenRect) override;
    void release() override;
    bool isHeld() const;

private:
    bool tryGrab();
    void placeWindow(_XDisplay* display, const QRect& nativeRect);

    unsigned long m_window = 0;
    QRect m_nativeRect;
    std::unique_ptr<x11::GrabRetry> m_grab;
};

} // namespace kewa::platform
