#pragma once
#include <algorithm>
#include <vector>

namespace kewa::bench {

// The median of the runs that gave a figure (a failed run gives a negative one); -1 when
// none did.
inline double median(std::vector<double> values)
{
    values.erase(std::remove_if(values.begin(), values.end(), [](double v) { return v < 0; }), values.end());
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace kewa::bench
