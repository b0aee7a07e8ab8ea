#include "platform/desktop/service_thread.hpp"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace morvane {

struct ServiceThread::State {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Call> calls;
    bool isBusy = false;
    bool isEnding = false;

    // On the thread, until it is ended and has nothing left to do.
    void serve() {
        std::unique_lock lock(mutex);
        while (true) {
            changed.wait(lock, [this] { return isEnding || !calls.empty(); });
            if (calls.empty())
                return;
            Call call = std::move(calls.front());
            calls.pop_front();
            isBusy = true;
            lock.unlock();
            call();
            call = nullptr;
            lock.lock();
            isBusy = false;
            changed.notify_all();
        }
    }

    bool isIdle() const { return calls.empty() && !isBusy; }
};

ServiceThread::~ServiceThread() {
    if (!state_)
        return;
    {
        std::unique_lock lock(state_->mutex);
        state_->isEnding = true;
        state_->changed.notify_all();
    }
    // A call that still waits on its service is left to it, and the thread ends by itself once it returns.
    if (finish(patience_))
        thread_.join();
    else
        thread_.detach();
}

void ServiceThread::post(Call call) {
    if (!state_) {
        state_ = std::make_shared<State>();
        thread_ = std::thread([state = state_] { state->serve(); });
    }
    const std::lock_guard lock(state_->mutex);
    state_->calls.push_back(std::move(call));
    state_->changed.notify_all();
}

bool ServiceThread::finish(std::chrono::milliseconds timeout) {
    if (!state_)
        return true;
    std::unique_lock lock(state_->mutex);
    return state_->changed.wait_for(lock, timeout, [this] { return state_->isIdle(); });
}

} // namespace morvane
