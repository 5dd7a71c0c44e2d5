#pragma once
#include "kewa/platform/KeyboardBlocker.h"

#include <QObject>

#include <memory>

namespace kewa::platform {

namespace wayland {
class ShortcutInhibitors;
}

// Asks the compositor to pass every key, its own hot keys (window switching, workspaces)
// included, to our windows while they have the keyboard focus: an inhibitor on each shown
// window of the program, so the hot keys stay ours whichever of them the compositor
// focuses. Windows shown later get one as they appear. Needs Qt on its Wayland platform and
// a compositor with zwp_keyboard_shortcuts_inhibit_manager_v1; otherwise it does nothing.
// The compositor drops the inhibitors by itself when our connection ends.
class WaylandKeyboardBlocker final : public QObject, public KeyboardBlocker {
    Q_OBJECT

public:
    WaylandKeyboardBlocker();
    ~WaylandKeyboardBlocker() override;

    void block() override;
    void unblock() override;
    // The compositor says it passes its hot keys to the focused window of ours.
    bool isHeld() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<wayland::ShortcutInhibitors> m_inhibitors;
};

} // namespace kewa::platform
