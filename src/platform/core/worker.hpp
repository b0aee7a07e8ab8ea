#pragma once

#include "platform/core/lane.hpp"

namespace morvane {

// The lane for work that costs in proportion to what came from outside, such as decoding a large reply or
// reading the spawners of an ad configuration, and for letting such values go. The memory that its pieces
// free is handed back to the system, so that the largest reply is not kept for good.
class Worker final : public Lane {
public:
    // Its end waits for the piece under way as long as the largest reply takes to decode.
    static constexpr std::chrono::milliseconds Patience{1000};

    // With `isAwaited`, `poll` waits for the work handed over, so that on a virtual clock it takes no game
    // time.
    explicit Worker(bool isAwaited = false)
        : Lane({.patience = Patience, .isAwaited = isAwaited, .handsBackMemory = true}) {}
};

} // namespace morvane
