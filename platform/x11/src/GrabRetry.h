#pragma once
#include <QTimer>

#include <functional>

namespace kewa::platform::x11 {

// Tries a grab now and, while another client holds the device, again once a second
// until it succeeds or is stopped.
class GrabRetry {
public:
    explicit GrabRetry(std::function<bool()> attempt);
    void start();
    void stop();
    bool held() const { return m_held; }

private:
    void tryOnce();

    std::function<bool()> m_attempt;
    QTimer m_timer;
    bool m_held = false;
};

} // namespace kewa::platform::x11
