#pragma once
#include "kewa/platform/KeyboardBlocker.h"

#include <memory>

namespace kewa::platform {

namespace x11 {
class GrabRetry;
}

// Grabs the keyboard on Qt's own X connection: the window manager's hot keys and every
// other program stop getting keys, while our focused window (the password box, Esc)
// still gets them. Retried once a second while another client holds the keyboard.
// X drops the grab by itself when our connection ends.
class X11KeyboardBlocker final : public KeyboardBlocker {
public:
    X11KeyboardBlocker();
    ~X11KeyboardBlocker() override;
    X11KeyboardBlocker(const X11KeyboardBlocker&) = delete;
    X11KeyboardBlocker& operator=(const X11KeyboardBlocker&) = delete;

    void block() override;
    void unblock() override;
    bool isHeld() const;

private:
    bool tryGrab();

    std::unique_ptr<x11::GrabRetry> m_grab;
};

} // namespace kewa::platform
