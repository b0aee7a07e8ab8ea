#pragma once

#include <cstdint>
#include <iterator>

namespace morvane {

// The game's one source of chance. A seed gives the same draws on every machine; a test overrides `between`
// to load the dice.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : state_(seed) {}
    Random(const Random&) = delete;
    Random& operator=(const Random&) = delete;
    virtual ~Random() = default;

    void seed(std::uint64_t seed) { state_ = seed; }

    // A whole number from `low` to `high`, both included.
    virtual int between(int low, int high);
    // From 0 up to but not including 1.
    double unit();

    template <class Range>
    auto& pick(Range& range) {
        return *std::next(std::begin(range), between(1, static_cast<int>(std::size(range))) - 1);
    }

private:
    std::uint64_t next();

    std::uint64_t state_;
};

} // namespace morvane
