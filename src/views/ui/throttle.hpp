#pragma once

#include "platform/core/game_clock.hpp"

namespace morvane {

// Thins out something that happens too often to show every time. It counts from the moment it is made.
class Throttle {
public:
    explicit Throttle(const GameClock& clock) : clock_(clock), last_(clock.now()) {}

    // True when more than `gap` has gone by since it last was.
    bool pass(Milliseconds gap) {
        if (clock_.now() - last_ <= gap)
            return false;
        last_ = clock_.now();
        return true;
    }

private:
    const GameClock& clock_;
    Milliseconds last_;
};

} // namespace morvane
