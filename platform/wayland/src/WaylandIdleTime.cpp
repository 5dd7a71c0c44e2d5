/*
 * Measures idle time from the compositor's idle notices on a separate Wayland connection. The
 * constructor binds a seat and an idle notifier, asks for a notice after kStepMs without input,
 * and watches the connection's socket. The listeners update a shared Objects record that
 * idleMilliseconds() reads after a round trip. Any connection failure runs disconnect(), and every
 * later query returns none.
 */
#include "kewa/platform/WaylandIdleTime.h"

#include "wayland-ext-idle-notify-v1-client-protocol.h"
#include "wayland-idle-client-protocol.h"

#include <QSocketNotifier>

#include <wayland-client.h>

#include <cstdlib>
#include <cstring>

namespace kewa::platform {

struct WaylandIdleTime::Objects {
    wl_registry* registry = nullptr;
    wl_seat* seat = nullptr;
    ext_idle_notifier_v1* notifier = nullptr;
    org_kde_kwin_idle* kdeIdle = nullptr;
    ext_idle_notification_v1* notification = nullptr;
    org_kde_kwin_idle_timeout* kdeTimeout = nullptr;
    // Set by the idle notice and cleared by the resumed notice; idleSince restarts at each idle
    // notice.
    bool idle = false;
    QElapsedTimer idleSince; // monotonic
};

namespace {

using Objects = WaylandIdleTime::Objects;

void onGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    auto* objects = static_cast<Objects*>(data);
    // Only the first seat is bound, so the notices are for that seat; both notifiers may be bound,
    // and the constructor prefers the ext one.
    if (!std::strcmp(interface, wl_seat_interface.name) && !objects->seat)
        objects->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (!std::strcmp(interface, ext_idle_notifier_v1_interface.name))
        objects->notifier =
            static_cast<ext_idle_notifier_v1*>(wl_registry_bind(registry, name, &ext_idle_notifier_v1_interface, 1));
    else if (!std::strcmp(interface, org_kde_kwin_idle_interface.name))
        objects->kdeIdle =
            static_cast<org_kde_kwin_idle*>(wl_registry_bind(registry, name, &org_kde_kwin_idle_interface, 1));
}

void onGlobalRemoved(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener{onGlobal, onGlobalRemoved};

void becameIdle(void* data)
{
    auto* objects = static_cast<Objects*>(data);
    objects->idle = true;
    objects->idleSince.start();
}

void resumed(void* data)
{
    static_cast<Objects*>(data)->idle = false;
}

const ext_idle_notification_v1_listener kNotificationListener{
    [](void* data, ext_idle_notification_v1*) { becameIdle(data); },
    [](void* data, ext_idle_notification_v1*) { resumed(data); }};

const org_kde_kwin_idle_timeout_listener kTimeoutListener{
    [](void* data, org_kde_kwin_idle_timeout*) { becameIdle(data); },
    [](void* data, org_kde_kwin_idle_timeout*) { resumed(data); }};

} // namespace

WaylandIdleTime::WaylandIdleTime()
{
    const char* name = std::getenv("WAYLAND_DISPLAY");
    if (!name || !*name)
        return;
    m_display = wl_display_connect(nullptr);
    if (!m_display)
        return;
    m_objects = new Objects;
    m_objects->registry = wl_display_get_registry(m_display);
    wl_registry_add_listener(m_objects->registry, &kRegistryListener, m_objects);
    // After this roundtrip onGlobal has seen every global announced at connection time, so the
    // checks below see all of them.
    wl_display_roundtrip(m_display);
    if (m_objects->seat && m_objects->notifier) {
        m_objects->notification = ext_idle_notifier_v1_get_idle_notification(m_objects->notifier, kStepMs,
                                                                              m_objects->seat);
        ext_idle_notification_v1_add_listener(m_objects->notification, &kNotificationListener, m_objects);
        m_protocol = QString::fromLatin1(ext_idle_notifier_v1_interface.name);
    } else if (m_objects->seat && m_objects->kdeIdle) {
        m_objects->kdeTimeout = org_kde_kwin_idle_get_idle_timeout(m_objects->kdeIdle, m_objects->seat, kStepMs);
        org_kde_kwin_idle_timeout_add_listener(m_objects->kdeTimeout, &kTimeoutListener, m_objects);
        m_protocol = QString::fromLatin1(org_kde_kwin_idle_interface.name);
    } else {
        // Without a seat and one of the two protocols, the connection is closed and protocol()
        // reads empty.
        disconnect();
        return;
    }
    // Sends the notification request now instead of leaving it in the buffer until the next
    // roundtrip.
    wl_display_flush(m_display);
    // The compositor's notices are read as they come, so their time is the time of the input.
    m_notifier = new QSocketNotifier(wl_display_get_fd(m_display), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &WaylandIdleTime::readEvents);
}

WaylandIdleTime::~WaylandIdleTime()
{
    disconnect();
}

void WaylandIdleTime::disconnect()
{
    // Can run more than once, because each pointer is nulled after release; the destructor calls
    // it again after any earlier failure.
    delete m_notifier;
    m_notifier = nullptr;
    if (m_display)
        wl_display_disconnect(m_display); // the compositor drops every object of ours with it
    m_display = nullptr;
    delete m_objects;
    m_objects = nullptr;
    m_protocol.clear();
}

void WaylandIdleTime::readEvents()
{
    if (!m_display)
        return;
    // prepare_read fails while events are queued; they must be dispatched before the socket can be
    // read.
    while (wl_display_prepare_read(m_display) != 0)
        wl_display_dispatch_pending(m_display);
    wl_display_flush(m_display);
    if (wl_display_read_events(m_display) < 0 || wl_display_dispatch_pending(m_display) < 0)
        disconnect(); // the compositor went away: the idle time is unknown from now on
}

std::optional<qint64> WaylandIdleTime::idleMilliseconds()
{
    // Anything the compositor has sent but we have not read yet counts too.
    if (!m_display || wl_display_roundtrip(m_display) < 0) {
        disconnect();
        return std::nullopt;
    }
    // Example: an idle notice 4000 ms ago gives 1000 + 4000 = 5000 ms, since the notice itself
    // came after kStepMs without input; before any notice or after resumed, 0.
    return m_objects->idle ? kStepMs + m_objects->idleSince.elapsed() : 0;
}

} // namespace kewa::platform

#include "kewa/platform/moc_WaylandIdleTime.cpp"
