#pragma once
#include "kewa/platform/IdleTime.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

struct wl_display;
class QSocketNotifier;

namespace kewa::platform {

// The compositor's own notice of input on the seat, on a connection of our own (no Qt
// Gui): ext-idle-notify-v1 where offered, else org_kde_kwin_idle. The compositor tells us
// when the seat has been idle for one step and when input comes back; the idle time is
// that step plus the time since, and 0 while input is more recent than a step. None when
// the compositor offers neither protocol or the connection is lost.
class WaylandIdleTime final : public QObject, public IdleTime {
    Q_OBJECT

public:
    static constexpr int kStepMs = 1000;

    WaylandIdleTime();
    ~WaylandIdleTime() override;
    WaylandIdleTime(const WaylandIdleTime&) = delete;
    WaylandIdleTime& operator=(const WaylandIdleTime&) = delete;

    // The protocol in use; empty when none can be.
    QString protocol() const { return m_protocol; }
    std::optional<qint64> idleMilliseconds() override;

    struct Objects;

private:
    void readEvents();
    void disconnect();

    wl_display* m_display = nullptr;
    QSocketNotifier* m_notifier = nullptr;
    Objects* m_objects = nullptr;
    QString m_protocol;

};

} // namespace kewa::platform
