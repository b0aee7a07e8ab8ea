#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace morvane {

inline constexpr double Infinite = std::numeric_limits<double>::infinity();
inline constexpr double LargestAmount = std::numeric_limits<double>::max();
// No level, stage or count goes beyond this, which leaves room to add two of them in an `int`.
inline constexpr int LargestCount = 1'000'000'000;

// An amount that overflowed stays at the largest there is, so that sums and differences of it are still
// numbers.
inline double keepFinite(double amount) {
    return std::isnan(amount) ? 0 : std::clamp(amount, -LargestAmount, LargestAmount);
}

inline int addCounts(int count, int more) {
    return std::min(count + more, LargestCount);
}

} // namespace morvane
