#pragma once
#include "kewa/eye/RandomSource.h"

#include <QList>

namespace kewa::testing {

// Hands out the given draws in order, then starts over; counts what was drawn.
class ScriptedRandom final : public eye::RandomSource {
public:
    explicit ScriptedRandom(QList<int> draws = {0}) : m_draws(std::move(draws)) {}
    int draw() override
    {
        const int value = m_draws.isEmpty() ? 0 : m_draws.at(m_next % m_draws.size());
        ++m_next;
        return value;
    }
    void script(QList<int> draws)
    {
        m_draws = std::move(draws);
        m_next = 0;
    }
    int drawn() const { return m_next; }

private:
    QList<int> m_draws;
    int m_next = 0;
};

} // namespace kewa::testing
