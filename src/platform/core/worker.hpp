#pragma once

#include "platform/core/handle.hpp"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>

namespace morvane {

// A thread for work that costs in proportion to what came from outside, such as decoding a large reply, so
// that no frame waits for it. Pieces of work run there one after another, in the order given, and each result
// comes back to the game thread from `poll`. A piece must share nothing with the game thread that either of
// them changes meanwhile: it is given copies, or values that nobody changes.
class Worker {
public:
    // With `isAwaited`, `poll` waits for the work handed over, so that on a virtual clock it takes no game
    // time.
    explicit Worker(bool isAwaited = false);
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    // Finishes the piece under way and drops the rest.
    ~Worker() = default;

    // Runs `work` on the worker's thread, and calls `deliver` with its result once, from `poll`. Dropping the
    // handle drops the work, or its result, which then goes on the worker's thread too. An exception that
    // leaves the work is thrown again from `poll`, instead of the delivery.
    template <class Work, class Deliver>
    Handle run(Work work, Deliver deliver);
    // Lets the value go on the worker's thread, where a large one holds up no frame.
    template <class T>
    void discard(T value) {
        letGo(std::make_shared<T>(std::move(value)));
    }

    // Once a frame, on the game thread.
    void poll();

private:
    class Piece : public Job {
    public:
        // On the worker's thread, once; it skips the work that was dropped meanwhile.
        virtual void work() = 0;
        // On the game thread, once.
        virtual void deliver() = 0;

    protected:
        void onCancel() override { isDropped_ = true; }
        bool isDropped() const { return isDropped_; }

    private:
        std::atomic<bool> isDropped_ = false;
    };

    template <class Work, class Deliver>
    class Errand;

    void letGo(std::shared_ptr<void> value);
    void queue(std::shared_ptr<Piece> piece);
    void serve(const std::stop_token& stop);

    bool isAwaited_;
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::condition_variable idle_;
    std::deque<std::shared_ptr<Piece>> pieces_;
    std::deque<std::shared_ptr<void>> discarded_;
    std::deque<std::shared_ptr<Piece>> done_;
    bool isBusy_ = false;
    // Last, so that it is stopped before what it uses goes.
    std::jthread thread_;
};

template <class Work, class Deliver>
class Worker::Errand final : public Piece {
public:
    using Result = std::invoke_result_t<Work&>;

    Errand(Work work, Deliver deliver) : work_(std::move(work)), deliver_(std::move(deliver)) {}

    void work() override {
        try {
            if (!isDropped())
                result_.emplace((*work_)());
        } catch (...) {
            error_ = std::current_exception();
        }
        // What the work held goes here, and not on the game thread.
        work_.reset();
    }

    void deliver() override {
        // The listener may drop its own handle, or start other work.
        std::optional<Deliver> deliver = std::exchange(deliver_, std::nullopt);
        cancel();
        if (error_)
            std::rethrow_exception(error_);
        (*deliver)(std::move(*result_));
    }

private:
    void onCancel() override {
        Piece::onCancel();
        deliver_.reset();
    }

    std::optional<Work> work_;
    std::optional<Deliver> deliver_;
    std::optional<Result> result_;
    std::exception_ptr error_;
};

template <class Work, class Deliver>
Handle Worker::run(Work work, Deliver deliver) {
    auto piece = std::make_shared<Errand<Work, Deliver>>(std::move(work), std::move(deliver));
    Handle handle(piece);
    queue(std::move(piece));
    return handle;
}

} // namespace morvane
