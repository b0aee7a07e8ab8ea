#pragma once

#include "platform/services/workers.hpp"

#include <deque>

namespace morvane {

// Does each piece of work in a child process, with a limit on its time and memory, one after another.
class ForkedWorkers final : public Workers {
public:
    // With `isAwaited`, `poll` waits for the results, so that on a virtual clock work takes no game time.
    explicit ForkedWorkers(bool isAwaited = false) : isAwaited_(isAwaited) {}

    Handle run(Work work, Listener listener) override;
    void poll() override;

private:
    class Child;

    bool isAwaited_;
    std::deque<std::shared_ptr<Child>> queue_;
};

} // namespace morvane
