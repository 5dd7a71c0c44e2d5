/*
 * Picks, among idle-time sources tried in order, the first one that answers and from then on asks
 * only it, even when it later returns none.
 */
#include "kewa/platform/FirstAnsweringIdleTime.h"

namespace kewa::platform {

FirstAnsweringIdleTime::FirstAnsweringIdleTime(std::vector<std::unique_ptr<IdleTime>> sources)
    : m_sources(std::move(sources))
{
}

std::optional<qint64> FirstAnsweringIdleTime::idleMilliseconds()
{
    if (m_answering)
        return m_answering->idleMilliseconds();
    for (const std::unique_ptr<IdleTime>& source : m_sources) {
        if (const std::optional<qint64> idle = source->idleMilliseconds()) {
            m_answering = source.get();
            return idle;
        }
    }
    return std::nullopt;
}

} // namespace kewa::platform
