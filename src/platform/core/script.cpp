/*
 * Runs coroutines as cancellable jobs. Starting a script makes a Run, which resumes the frame
 * until it waits on a cue; the cue's callback then resumes it through wake. An awaited script
 * shares its caller's Run and hands control back to the caller when it returns.
 */
#include "platform/core/script.hpp"

#include <optional>
#include <utility>

namespace morvane {

// One started script with those it awaits. It keeps itself alive until it ends or is cancelled.
class Script::Run : public Job, public std::enable_shared_from_this<Run> {
public:
    explicit Run(Script script) : script_(std::move(script)) {}

    // The owner gets the handle before the first step and may drop it at once, which releases the
    // script; hence the check before stepping.
    void begin(const std::function<void(Handle)>& own) {
        self_ = shared_from_this();
        script_->frame_.promise().run = this;
        own(Handle(self_));
        if (isActive())
            step(script_->frame_);
    }

    // False when there is nothing to wait for, because `done` has been called already.
    bool await(Frame frame, const std::function<void(Callback)>& begin) {
        // Set before the cue begins, because the callback may come at once. wake then only clears
        // it, and the coroutine goes on without suspending. The cue number makes a late or
        // repeated callback from an earlier wait do nothing.
        waiting_ = frame;
        begin([weak = weak_from_this(), cue = ++cue_] {
            if (const auto run = weak.lock(); run && run->isActive() && run->cue_ == cue)
                run->wake();
        });
        // A cancelled run stays suspended, so that control returns to step, which releases it.
        return waiting_ || !isActive();
    }

private:
    void wake() {
        const auto frame = std::exchange(waiting_, nullptr);
        if (frame && !isStepping_)
            step(frame);
    }

    void step(Frame frame) {
        isStepping_ = true;
        frame.resume();
        isStepping_ = false;
        if (!isActive())
            release();
        else if (script_->frame_.done())
            cancel();
    }

    // A script can cancel itself while it runs, and its frame must not be destroyed beneath it;
    // step releases it after resume returns.
    void onCancel() override {
        if (!isStepping_)
            release();
    }

    void release() {
        script_.reset();
        self_.reset();
    }

    std::optional<Script> script_;
    std::shared_ptr<Run> self_;
    Frame waiting_;
    unsigned cue_ = 0;
    bool isStepping_ = false;
};

std::coroutine_handle<> Script::Return::await_suspend(Frame frame) noexcept {
    const promise_type& promise = frame.promise();
    return promise.caller && promise.run->isActive() ? promise.caller : std::noop_coroutine();
}

Script::Script(Script&& other) noexcept : frame_(std::exchange(other.frame_, nullptr)) {}

Script::~Script() {
    if (frame_)
        frame_.destroy();
}

Handle Script::start() && {
    Handle handle;
    std::move(*this).start([&](Handle started) { handle = std::move(started); });
    return handle;
}

void Script::start(const std::function<void(Handle)>& own) && {
    std::make_shared<Run>(std::move(*this))->begin(own);
}

std::coroutine_handle<> Script::await_suspend(Frame caller) {
    // After a cancel the awaited script is not entered, and control falls back to step.
    Run* run = caller.promise().run;
    if (!run->isActive())
        return std::noop_coroutine();
    frame_.promise().run = run;
    frame_.promise().caller = caller;
    return frame_;
}

bool Cue::await_suspend(Script::Frame frame) {
    Script::Run& run = *frame.promise().run;
    return !run.isActive() || run.await(frame, begin_);
}

} // namespace morvane
