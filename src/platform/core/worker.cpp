#include "platform/core/worker.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace morvane {

namespace {

// What was let go here, such as a large reply, was allocated on this thread, in memory that the C library
// keeps for it and does not hand back by itself; so the game would keep the largest reply's size for good.
void handBackFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace

Worker::Worker(bool isAwaited)
    : isAwaited_(isAwaited), thread_([this](const std::stop_token& stop) { serve(stop); }) {}

void Worker::letGo(std::shared_ptr<void> value) {
    {
        const std::scoped_lock lock(mutex_);
        discarded_.push_back(std::move(value));
    }
    wake_.notify_one();
}

void Worker::queue(std::shared_ptr<Piece> piece) {
    {
        const std::scoped_lock lock(mutex_);
        pieces_.push_back(std::move(piece));
    }
    wake_.notify_one();
}

void Worker::poll() {
    // Unawaited, only what is done already, so that work started by a delivery waits for the next frame.
    std::optional<std::size_t> left;
    for (;;) {
        std::shared_ptr<Piece> piece;
        {
            std::unique_lock lock(mutex_);
            if (isAwaited_)
                idle_.wait(lock, [this] { return pieces_.empty() && !isBusy_; });
            else if (!left)
                left = done_.size();
            if (done_.empty() || left == 0)
                return;
            piece = std::move(done_.front());
            done_.pop_front();
        }
        if (left)
            --*left;
        // A delivery may drop another piece that is done.
        if (piece->isActive())
            piece->deliver();
        else
            letGo(std::move(piece));
    }
}

void Worker::serve(const std::stop_token& stop) {
    const auto isWanted = [&] { return !stop.stop_requested() && (!pieces_.empty() || !discarded_.empty()); };
    for (std::unique_lock lock(mutex_); wake_.wait(lock, stop, isWanted);) {
        std::deque<std::shared_ptr<void>> discarded = std::exchange(discarded_, {});
        std::shared_ptr<Piece> piece;
        if (!pieces_.empty()) {
            piece = std::move(pieces_.front());
            pieces_.pop_front();
        }
        isBusy_ = true;
        lock.unlock();
        discarded.clear();
        if (piece)
            piece->work();
        handBackFreedMemory();
        lock.lock();
        isBusy_ = false;
        if (piece)
            done_.push_back(std::move(piece));
        idle_.notify_all();
    }
}

} // namespace morvane
