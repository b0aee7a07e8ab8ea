/*
 * Draws numbers by stepping a 64-bit state and mixing its bits.
 */
#include "platform/core/random.hpp"

namespace morvane {

int Random::between(int low, int high) {
    if (high <= low)
        return low;
    // Worked out in 64 bits, because the full int range spans 4294967296 values, which int cannot
    // hold.
    const auto span = static_cast<std::uint64_t>(std::int64_t{high} - low + 1);
    return static_cast<int>(low + static_cast<std::int64_t>(next() % span));
}

double Random::unit() {
    return static_cast<double>(next() >> 11U) * 0x1p-53;
}

// SplitMix64.
std::uint64_t Random::next() {
    std::uint64_t bits = state_ += 0x9e3779b97f4a7c15U;
    bits = (bits ^ (bits >> 30U)) * 0xbf58476d1ce4e5b9U;
    bits = (bits ^ (bits >> 27U)) * 0x94d049bb133111ebU;
    return bits ^ (bits >> 31U);
}

} // namespace morvane
