/*
 * Runs a grab attempt at once, then once a second on a timer until it succeeds or stop() is
 * called.
 */
#include "GrabRetry.h"

namespace kewa::platform::x11 {

GrabRetry::GrabRetry(std::function<bool()> attempt) : m_attempt(std::move(attempt))
{
    m_timer.setInterval(1000);
    m_timer.callOnTimeout([this] { tryOnce(); });
}

void GrabRetry::start()
{
    // Already held or already retrying: a second start() adds no attempt.
    if (m_held || m_timer.isActive())
        return;
    tryOnce();
}

void GrabRetry::stop()
{
    m_timer.stop();
    m_held = false;
}

void GrabRetry::tryOnce()
{
    m_held = m_attempt();
    if (m_held)
        m_timer.stop();
    else if (!m_timer.isActive())
        m_timer.start();
}

} // namespace kewa::platform::x11
