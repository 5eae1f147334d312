#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

// Nearest-rank percentile of an unsorted sample; NaN for an empty one.
inline double percentile(std::vector<double> v, double q)
{
    if (v.empty())
        return std::nan("");
    std::sort(v.begin(), v.end());
    const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(v.size())));
    return v[std::clamp<std::size_t>(rank, 1, v.size()) - 1];
}
