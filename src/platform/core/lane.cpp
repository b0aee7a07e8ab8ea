#include "platform/core/lane.hpp"

#include <algorithm>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace morvane {

namespace {

// What was let go on a lane, such as a large reply, was often allocated there, in memory that the C library
// keeps for that thread and does not hand back by itself; so the game would keep the largest reply's size for
// good.
void handBackFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// The threads that lanes have let go and that are still running, in the whole process.
std::atomic<int>& threadsLetGo() {
    static std::atomic<int> count = 0;
    return count;
}

} // namespace

class Lane::Call final : public Piece {
public:
    explicit Call(std::function<void()> call) : call_(std::move(call)) {}

    void work() override {
        call_();
        call_ = nullptr;
    }
    void deliver() override {}
    bool hasResult() const override { return false; }

private:
    std::function<void()> call_;
};

struct Lane::State {
    explicit State(const Setup& setup)
        : handsBackMemory(setup.handsBackMemory), finishesWaiting(setup.finishesWaiting),
          onLeave(setup.onLeave) {}

    const bool handsBackMemory;
    const bool finishesWaiting;
    const std::function<void()> onLeave;

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::shared_ptr<Piece>> waiting;
    std::deque<std::shared_ptr<void>> discarded;
    std::deque<std::shared_ptr<Piece>> ready;
    bool isBusy = false;
    bool isEnding = false;
    bool hasLeft = false;
    // Its lane has ended without it.
    bool isLetGo = false;

    bool isIdle() const { return waiting.empty() && discarded.empty() && !isBusy; }

    // Moves a dropped piece that still waits to those let go. Under the lock.
    void drop(Piece& piece) {
        if (!piece.isWaiting_)
            return;
        piece.isWaiting_ = false;
        const auto found =
            std::ranges::find_if(waiting, [&](const auto& other) { return other.get() == &piece; });
        discarded.push_back(std::move(*found));
        waiting.erase(found);
        changed.notify_all();
    }

    // On the lane's thread, until the lane ends and has nothing left that it must do.
    void serve() {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return isEnding || !waiting.empty() || !discarded.empty(); });
            if (isEnding && !finishesWaiting) {
                for (auto& piece : waiting)
                    piece->isWaiting_ = false;
                std::ranges::move(waiting, std::back_inserter(discarded));
                waiting.clear();
            }
            std::deque<std::shared_ptr<void>> letGo = std::exchange(discarded, {});
            std::shared_ptr<Piece> piece;
            if (!waiting.empty()) {
                piece = std::move(waiting.front());
                waiting.pop_front();
                piece->isWaiting_ = false;
            }
            if (!piece && letGo.empty())
                break;

            isBusy = true;
            lock.unlock();
            letGo.clear();
            if (piece)
                piece->work();
            // Whatever a piece still holds goes without the lock, since letting it go may drop other pieces.
            if (piece && !piece->hasResult())
                piece.reset();
            if (handsBackMemory)
                handBackFreedMemory();
            lock.lock();
            isBusy = false;
            if (piece)
                ready.push_back(std::move(piece));
            changed.notify_all();
        }
        lock.unlock();
        if (onLeave)
            onLeave();
        lock.lock();
        hasLeft = true;
        if (isLetGo)
            --threadsLetGo();
        changed.notify_all();
    }
};

void Lane::Piece::onCancel() {
    isDropped_ = true;
    if (const auto state = state_.lock()) {
        const std::scoped_lock lock(state->mutex);
        state->drop(*this);
    }
}

Lane::Lane(Setup setup) : setup_(std::move(setup)) {}

Lane::~Lane() {
    if (!state_)
        return;
    std::deque<std::shared_ptr<Piece>> undelivered;
    std::unique_lock lock(state_->mutex);
    state_->isEnding = true;
    undelivered = std::exchange(state_->ready, {});
    state_->changed.notify_all();
    const bool hasLeft = state_->changed.wait_for(lock, setup_.patience, [this] { return state_->hasLeft; });
    if (!hasLeft) {
        state_->isLetGo = true;
        ++threadsLetGo();
    }
    lock.unlock();
    // A piece that still waits on something that never answers keeps the thread, which ends on its own.
    if (hasLeft)
        thread_.join();
    else
        thread_.detach();
}

Lane::State& Lane::state() {
    if (!state_) {
        state_ = std::make_shared<State>(setup_);
        // The thread keeps the state for as long as it runs, which may be longer than the lane lives.
        thread_ = std::thread([state = state_] { state->serve(); });
    }
    return *state_;
}

bool Lane::queue(const std::shared_ptr<Piece>& piece) {
    State& state = this->state();
    {
        const std::scoped_lock lock(state.mutex);
        if (state.waiting.size() >= setup_.bound)
            return false;
        piece->state_ = state_;
        piece->isWaiting_ = true;
        state.waiting.push_back(piece);
    }
    state.changed.notify_all();
    return true;
}

bool Lane::post(std::function<void()> call) {
    return queue(std::make_shared<Call>(std::move(call)));
}

void Lane::letGo(std::shared_ptr<void> value) {
    State& state = this->state();
    {
        const std::scoped_lock lock(state.mutex);
        state.discarded.push_back(std::move(value));
    }
    state.changed.notify_all();
}

void Lane::poll() {
    if (setup_.isAwaited)
        settle();
    else
        deliverReady();
}

void Lane::settle() {
    while (state_) {
        finish(std::chrono::milliseconds::max());
        std::size_t left = Unbounded;
        if (!deliverNext(left))
            return;
        while (deliverNext(left)) {
        }
    }
}

void Lane::deliverReady() {
    if (!state_)
        return;
    std::size_t left = 0;
    {
        const std::scoped_lock lock(state_->mutex);
        left = state_->ready.size();
    }
    while (deliverNext(left)) {
    }
}

bool Lane::deliverNext(std::size_t& left) {
    std::shared_ptr<Piece> piece;
    {
        const std::scoped_lock lock(state_->mutex);
        if (left == 0 || state_->ready.empty())
            return false;
        piece = std::move(state_->ready.front());
        state_->ready.pop_front();
    }
    --left;
    // A delivery may have dropped another piece that was ready, whose result then goes on the lane.
    if (piece->isActive())
        piece->deliver();
    else
        letGo(std::move(piece));
    return true;
}

bool Lane::finish(std::chrono::milliseconds timeout) {
    if (!state_)
        return true;
    std::unique_lock lock(state_->mutex);
    if (timeout == std::chrono::milliseconds::max()) {
        state_->changed.wait(lock, [this] { return state_->isIdle(); });
        return true;
    }
    return state_->changed.wait_for(lock, timeout, [this] { return state_->isIdle(); });
}

int Lane::threadsStillRunning() {
    return threadsLetGo();
}

std::size_t Lane::waiting() const {
    if (!state_)
        return 0;
    const std::scoped_lock lock(state_->mutex);
    return state_->waiting.size();
}

} // namespace morvane
