#pragma once
#include "kewa/platform/IdleTime.h"

#include <memory>
#include <vector>

namespace kewa::platform {

// Several ways to learn the idle time, in the order of preference: each question goes to
// the first that answers, and the first to answer is kept from then on (a desktop service
// may come up after the program that asks).
class FirstAnsweringIdleTime final : public IdleTime {
public:
    explicit FirstAnsweringIdleTime(std::vector<std::unique_ptr<IdleTime>> sources);

    std::optional<qint64> idleMilliseconds() override;
    // The source that answered, or none yet.
    const IdleTime* answering() const { return m_answering; }

private:
    std::vector<std::unique_ptr<IdleTime>> m_sources;
    IdleTime* m_answering = nullptr;
};

} // namespace kewa::platform
