/*
 * Holds a keyboard-shortcuts inhibitor on each shown top-level window while blocked. block()
 * creates a ShortcutInhibitors and an application-wide event filter. Each Expose or Hide of a
 * window then schedules refresh(), which drops inhibitors whose window lost or changed its surface
 * and adds one for each new surface. unblock() removes the filter and destroys every inhibitor.
 */
#include "kewa/platform/WaylandKeyboardBlocker.h"

#include "QtBoundGlobal.h"
#include "QtWaylandNative.h"
#include "qwayland-keyboard-shortcuts-inhibit-unstable-v1.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <wayland-client.h>

#include <vector>

namespace kewa::platform {

namespace wayland {

namespace {

using InhibitManager = QtBoundGlobal<QtWayland::zwp_keyboard_shortcuts_inhibit_manager_v1>;

class Inhibitor final : public QtWayland::zwp_keyboard_shortcuts_inhibitor_v1 {
public:
    using zwp_keyboard_shortcuts_inhibitor_v1::zwp_keyboard_shortcuts_inhibitor_v1;
    ~Inhibitor() override { destroy(); }
    // Follows the compositor's active and inactive events; isHeld() is true while any inhibitor is
    // active.
    bool active = false;

protected:
    void zwp_keyboard_shortcuts_inhibitor_v1_active() override { active = true; }
    void zwp_keyboard_shortcuts_inhibitor_v1_inactive() override { active = false; }
};

} // namespace

// One inhibitor per shown window of ours, made again when Qt gives a window a new surface.
class ShortcutInhibitors {
public:
    void refresh()
    {
        // A deleted window reads as null through QPointer and has no surface, so its entry is
        // erased too, and the Inhibitor's destructor sends destroy.
        std::erase_if(m_held, [](const Held& held) { return surfaceOf(held.window) != held.surface; });
        wl_seat* seat = qtSeat();
        if (!m_manager.isActive() || !seat)
            return;
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            wl_surface* surface = surfaceOf(window);
            // Surfaces that already hold an inhibitor are skipped, so repeated refreshes make no
            // duplicates.
            if (!surface || std::any_of(m_held.begin(), m_held.end(),
                                        [surface](const Held& held) { return held.surface == surface; }))
                continue;
            m_held.push_back({window, surface, std::make_unique<Inhibitor>(m_manager.inhibit_shortcuts(surface, seat))});
        }
        if (wl_display* display = qtDisplay())
            wl_display_flush(display);
    }

    void clear()
    {
        m_held.clear();
        if (wl_display* display = qtDisplay())
            wl_display_flush(display); // gone before we return, also when the program exits next
    }

    bool anyActive() const
    {
        return std::any_of(m_held.begin(), m_held.end(), [](const Held& held) { return held.inhibitor->active; });
    }

private:
    struct Held {
        QPointer<QWindow> window;
        wl_surface* surface;
        std::unique_ptr<Inhibitor> inhibitor;
    };

    InhibitManager m_manager;
    std::vector<Held> m_held;
};

} // namespace wayland

WaylandKeyboardBlocker::WaylandKeyboardBlocker() = default;

WaylandKeyboardBlocker::~WaylandKeyboardBlocker()
{
    unblock();
}

void WaylandKeyboardBlocker::block()
{
    // Does nothing without Qt's Wayland connection or when already blocked, so repeated calls add
    // no second filter.
    if (!wayland::qtDisplay() || m_inhibitors)
        return;
    m_inhibitors = std::make_unique<wayland::ShortcutInhibitors>();
    // A window gets its surface when shown: each exposure may bring a new one.
    qGuiApp->installEventFilter(this);
    m_inhibitors->refresh();
}

void WaylandKeyboardBlocker::unblock()
{
    if (!m_inhibitors)
        return;
    qGuiApp->removeEventFilter(this);
    m_inhibitors->clear();
    m_inhibitors.reset();
}

bool WaylandKeyboardBlocker::isHeld() const
{
    return m_inhibitors && m_inhibitors->anyActive();
}

bool WaylandKeyboardBlocker::eventFilter(QObject* watched, QEvent* event)
{
    if (m_inhibitors && (event->type() == QEvent::Expose || event->type() == QEvent::Hide) &&
        qobject_cast<QWindow*>(watched))
        QTimer::singleShot(0, this, [this] {
            if (m_inhibitors)
                m_inhibitors->refresh();
        });
    return QObject::eventFilter(watched, event);
}

} // namespace kewa::platform

#include "kewa/platform/moc_WaylandKeyboardBlocker.cpp"
