#pragma once

namespace kewa::eye {

// The draws behind every random choice of a reminder: each draw is uniform from 0 to
// 999,999, and a list of n entries takes the one at draw mod n.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual int draw() = 0;
};

// Draws from the process-wide generator, seeded once at program start.
class GeneratorRandomSource final : public RandomSource {
public:
    int draw() override;
};

} // namespace kewa::eye
