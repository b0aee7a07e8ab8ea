#pragma once

#include "platform/core/handle.hpp"

#include <optional>
#include <string>

namespace morvane {

// Does work on input that cannot be trusted, apart from the game, so that work that crashes, never ends or
// eats memory costs only its own result.
class Workers {
public:
    // It sees a copy of the game's memory: what it returns is the only trace that it leaves.
    using Work = std::function<std::string()>;
    // Nothing when the work failed.
    using Listener = std::function<void(const std::optional<std::string>& result)>;

    virtual ~Workers() = default;

    // The listener is called once, from `poll`. Dropping the handle stops the work.
    virtual Handle run(Work work, Listener listener) = 0;
    // Once a frame, on the game thread.
    virtual void poll() = 0;
};

} // namespace morvane
