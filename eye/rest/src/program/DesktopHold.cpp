#include "kewa/eye/DesktopHold.h"

#include "kewa/platform/WaylandKeyboardBlocker.h"
#include "kewa/platform/WaylandPointerConfiner.h"
#include "kewa/platform/X11KeyboardBlocker.h"
#include "kewa/platform/X11PointerConfiner.h"

#include <QWidget>
#include <QWindow>

namespace kewa::eye {

DesktopHold::DesktopHold(bool nativeWayland)
{
    if (nativeWayland) {
        auto pointer = std::make_unique<platform::WaylandPointerConfiner>();
        platform::WaylandPointerConfiner* confiner = pointer.get();
        m_setFrontWindow = [confiner](std::function<QWidget*()> frontWindow) {
            confiner->setWindow([frontWindow = std::move(frontWindow)]() -> QWindow* {
                // The full-screen window that holds the rest's front widget: the board with
                // the rest screen inside it, or the blue screen. The compositor holds the
                // pointer whenever that window has the focus.
                QWidget* front = frontWindow ? frontWindow() : nullptr;
                return front ? front->window()->windowHandle() : nullptr;
            });
        };
        m_pointer = std::move(pointer);
        m_keyboard = std::make_unique<platform::WaylandKeyboardBlocker>();
    } else {
        m_pointer = std::make_unique<platform::X11PointerConfiner>();
        m_keyboard = std::make_unique<platform::X11KeyboardBlocker>();
    }
}

DesktopHold::~DesktopHold() = default;

void DesktopHold::setFrontWindow(std::function<QWidget*()> frontWindow)
{
    if (m_setFrontWindow)
        m_setFrontWindow(std::move(frontWindow));
}

} // namespace kewa::eye
