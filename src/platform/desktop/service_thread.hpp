#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace morvane {

// A thread of its own for the calls that wait on a desktop service, which may answer late or never, so that
// the game's thread only hands them over. They run one after another, in the order given. A call may outlive
// its owner, so it holds only what it shares with it.
class ServiceThread {
public:
    using Call = std::function<void()>;

    // At its end it waits at most `patience` for the calls handed over, and then leaves the thread to finish
    // them, or not, on its own: a service that never answers must not hold up the game's exit.
    explicit ServiceThread(std::chrono::milliseconds patience) : patience_(patience) {}
    ServiceThread(const ServiceThread&) = delete;
    ServiceThread& operator=(const ServiceThread&) = delete;
    ~ServiceThread();

    void post(Call call);
    // True once every call handed over has returned, false if that takes longer than `timeout`.
    bool finish(std::chrono::milliseconds timeout);

private:
    struct State;

    std::chrono::milliseconds patience_;
    std::shared_ptr<State> state_;
    std::thread thread_;
};

} // namespace morvane
