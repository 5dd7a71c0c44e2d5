/*
 * Checks compositionTick over ticks -5 to 400: set A at 17 + 30n up to 167, set B at 32 + 30n up
 * to 152, and None at every other tick, including the negative ones and those after 167.
 */
#include "kewa/eye/CompositionTick.h"

#include <gtest/gtest.h>

using kewa::eye::CompositionTick;
using kewa::eye::compositionTick;

TEST(CompositionTick, EveryFifteenSecondsFrom17To167InAlternatingSets)
{
    int setA = 0;
    int setB = 0;
    for (int k = -5; k <= 400; ++k) {
        const CompositionTick tick = compositionTick(k);
        if (k == 17 || k == 47 || k == 77 || k == 107 || k == 137 || k == 167) {
            EXPECT_EQ(tick, CompositionTick::SetA) << k;
            ++setA;
        } else if (k == 32 || k == 62 || k == 92 || k == 122 || k == 152) {
            EXPECT_EQ(tick, CompositionTick::SetB) << k;
            ++setB;
        } else {
            EXPECT_EQ(tick, CompositionTick::None) << k;
        }
    }
    EXPECT_EQ(setA, 6);
    EXPECT_EQ(setB, 5);
}
