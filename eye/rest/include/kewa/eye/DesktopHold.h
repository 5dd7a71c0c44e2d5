#pragma once
#include "kewa/platform/KeyboardBlocker.h"
#include "kewa/platform/PointerConfiner.h"

#include <functional>
#include <memory>

class QWidget;

namespace kewa::eye {

// The rest's hold on keyboard and pointer for the platform the program runs on: the X11
// grabs, or on a native Wayland session the compositor's shortcut inhibitors and pointer
// confinement, held in the rest's front window.
class DesktopHold {
public:
    explicit DesktopHold(bool nativeWayland);
    ~DesktopHold();

    platform::PointerConfiner& pointer() { return *m_pointer; }
    platform::KeyboardBlocker& keyboard() { return *m_keyboard; }
    // The window the pointer is held in, where the platform needs one.
    void setFrontWindow(std::function<QWidget*()> frontWindow);

private:
    std::unique_ptr<platform::PointerConfiner> m_pointer;
    std::unique_ptr<platform::KeyboardBlocker> m_keyboard;
    std::function<void(std::function<QWidget*()>)> m_setFrontWindow;
};

} // namespace kewa::eye
