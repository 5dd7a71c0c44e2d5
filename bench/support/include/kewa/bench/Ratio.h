#pragma once
#include <cstdio>
#include <string>

namespace kewa::bench {

// Every ratio reads one way: how many times better ours is than the alternative, from two
// costs (times, memory). Below 1 the alternative is better, and it still reads this way.
inline double timesBetter(double ours, double theirs)
{
    return ours > 0 ? theirs / ours : 0;
}

// "3.2 x faster" (times) or "0.8 x lighter" (memory).
inline std::string faster(double ours, double theirs)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.1f x faster", timesBetter(ours, theirs));
    return text;
}

inline std::string lighter(double ours, double theirs)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.1f x lighter", timesBetter(ours, theirs));
    return text;
}

} // namespace kewa::bench
