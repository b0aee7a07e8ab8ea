#pragma once

#include "platform/core/handle.hpp"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>

namespace morvane {

// A thread of its own on which pieces of work run one after another, in the order given, so that the game
// thread only hands them over and no frame waits for them. It is the one way in which the game works off its
// thread: decoding replies and pictures, writing the popups' pictures, opening the sound device, and calling
// desktop services that may answer late or never.
//
// A piece with a result is owned by a `Handle`; its result reaches the game thread from `poll`, once.
// Dropping the handle drops the piece if it has not started, or its result if it has; either way what it held
// is let go on the lane, where a large value holds up no frame. A piece must share nothing with the game
// thread that either of them changes meanwhile: it is given copies, or values that nobody changes, and what
// it shares with its owner it holds by shared pointer, since the lane may outlive its owner at the end.
class Lane {
public:
    static constexpr std::size_t Unbounded = std::numeric_limits<std::size_t>::max();

    struct Setup {
        // The most pieces that may wait at once, that under way not counted; one past it is refused.
        std::size_t bound = Unbounded;
        // How long the end waits for the lane to finish. A piece that takes longer, such as a call to a
        // service that never answers, is then left to end on its own, with the thread.
        std::chrono::milliseconds patience{1000};
        // Whether the end finishes the pieces that wait, as calls handed to a service must be, or drops them.
        bool finishesWaiting = false;
        // Whether `poll` first waits until the lane has nothing left to do, so that on a virtual clock its
        // work takes no game time.
        bool isAwaited = false;
        // Whether the memory freed by each piece is handed back to the system.
        bool handsBackMemory = false;
        // Called on the lane's thread as it ends, for a library that keeps something for each thread.
        std::function<void()> onLeave;
    };

    explicit Lane(Setup setup);
    Lane(const Lane&) = delete;
    Lane& operator=(const Lane&) = delete;
    ~Lane();

    // Runs `work` on the lane, and calls `deliver` with its result once, from `poll`. An exception that
    // leaves the work is thrown again from `poll`, instead of the delivery. A full lane refuses the piece:
    // the handle is then inactive from the start, and nothing is delivered.
    template <class Work, class Deliver>
    Handle run(Work work, Deliver deliver);
    // Runs `call` on the lane, for its effect alone; nobody can drop it. False if the lane is full.
    bool post(std::function<void()> call);
    // Lets the value go on the lane.
    template <class T>
    void discard(T value) {
        letGo(std::make_shared<T>(std::move(value)));
    }

    // Once a frame, on the game thread: delivers the results that are ready. Work that a delivery starts is
    // delivered in a later frame, unless the lane is awaited.
    void poll();
    // True once nothing waits or is under way, false if that takes longer than `timeout`.
    bool finish(std::chrono::milliseconds timeout);
    // The pieces that wait, that under way not counted.
    std::size_t waiting() const;
    // How many threads of lanes that have ended are still running, in the whole process: each is inside a
    // call that has not returned. A process that ends meanwhile must not run the libraries' own ends beneath
    // them.
    static int threadsStillRunning();

private:
    struct State;

    class Piece : public Job {
    public:
        // On the lane, once; it skips work that was dropped meanwhile.
        virtual void work() = 0;
        // On the game thread, once.
        virtual void deliver() = 0;
        virtual bool hasResult() const = 0;

    protected:
        void onCancel() override;
        bool isDropped() const { return isDropped_; }

    private:
        friend class Lane;
        friend struct State;

        std::atomic<bool> isDropped_ = false;
        std::weak_ptr<State> state_;
        // Guarded by the state's lock.
        bool isWaiting_ = false;
    };

    template <class Work, class Deliver>
    class Errand;
    class Call;

    bool queue(const std::shared_ptr<Piece>& piece);
    void letGo(std::shared_ptr<void> value);
    // Waits for the lane to be idle, then delivers, until a delivery starts nothing more.
    void settle();
    // Delivers what is ready now.
    void deliverReady();
    // Delivers what is ready now; false if nothing was.
    bool deliverNext(std::size_t& left);
    State& state();

    Setup setup_;
    // Made with the thread, on first use, and shared with it, so that a thread left to finish on its own
    // keeps what it uses.
    std::shared_ptr<State> state_;
    std::thread thread_;
};

template <class Work, class Deliver>
class Lane::Errand final : public Piece {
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

    bool hasResult() const override { return true; }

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
Handle Lane::run(Work work, Deliver deliver) {
    auto piece = std::make_shared<Errand<Work, Deliver>>(std::move(work), std::move(deliver));
    if (!queue(piece))
        return {};
    return Handle(piece);
}

} // namespace morvane
