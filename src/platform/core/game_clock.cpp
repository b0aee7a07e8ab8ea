/*
 * Timers wait in a heap ordered by due time, which advanceTo drains up to its target before it
 * emits the per-frame signal once. Scheduling a timer gives it a fresh ticket and pushes an entry
 * with the same number. An entry whose ticket no longer matches is stale and is skipped when it
 * reaches the front.
 */
#include "platform/core/game_clock.hpp"

#include <utility>

namespace morvane {

namespace {

constexpr Milliseconds ShortestPeriod = 1;
// Sixty frames do not add up to exactly 1000 in binary; a timer due that little later fires with them.
constexpr Milliseconds Tolerance = 1e-4;

} // namespace

// A queue entry counts only while its ticket is the timer's, which is how pausing takes a timer out of the
// queue.
class GameClock::Timer : public Job, public std::enable_shared_from_this<Timer> {
public:
    Timer(GameClock& clock, Milliseconds period, Callback callback)
        : period(period), callback(std::move(callback)), clock_(clock) {}

    void pause() override {
        if (whilePaused_)
            return;
        // The queue's entry may be popped as stale during the pause, and a handle holds only a
        // weak pointer, so the timer owns itself until it is resumed or cancelled.
        whilePaused_ = shared_from_this();
        remaining_ = due - clock_.now();
        // Tickets start at 1, so 0 matches no entry.
        ticket = 0;
    }

    void resume() override {
        if (whilePaused_)
            clock_.schedule(std::move(whilePaused_), clock_.now() + remaining_);
    }

    const Milliseconds period;
    const Callback callback;
    Milliseconds due = 0;
    std::uint64_t ticket = 0;

private:
    void onCancel() override { whilePaused_.reset(); }

    GameClock& clock_;
    std::shared_ptr<Timer> whilePaused_;
    Milliseconds remaining_ = 0;
};

GameClock::~GameClock() = default;

Handle GameClock::after(Milliseconds delay, Callback callback) {
    return start(delay > 0 ? delay : 0, 0, std::move(callback));
}

Handle GameClock::every(Milliseconds period, Callback callback) {
    // Period 0 marks a one-shot timer in advanceTo, so a repeating one must stay above it.
    period = period > ShortestPeriod ? period : ShortestPeriod;
    return start(period, period, std::move(callback));
}

Handle GameClock::everyFrame(std::function<void(Milliseconds)> callback) {
    return frame_.connect(std::move(callback));
}

void GameClock::advance(Milliseconds elapsed) {
    advanceTo(now_ + elapsed);
}

void GameClock::run(Milliseconds duration) {
    const Milliseconds start = now_;
    // Frames are computed from the start, so rounding does not add up: run(40) stops at about
    // 16.67, 33.33 and 40. The tolerance avoids a sliver of a last frame.
    for (std::int64_t frame = 1; static_cast<double>(frame) * FrameTime < duration - Tolerance; ++frame)
        advanceTo(start + static_cast<double>(frame) * FrameTime);
    advanceTo(start + duration);
}

std::size_t GameClock::timerCount() const {
    return static_cast<std::size_t>(std::ranges::count_if(queue_, [](const Entry& entry) {
        return entry.timer->isActive() && entry.timer->ticket == entry.ticket;
    }));
}

// Reversed for the heap functions, so the earliest entry is in front; equal due times fire in the
// order they were scheduled.
bool GameClock::isLater(const Entry& left, const Entry& right) {
    return std::pair(left.due, left.ticket) > std::pair(right.due, right.ticket);
}

Handle GameClock::start(Milliseconds delay, Milliseconds period, Callback callback) {
    const auto timer = std::make_shared<Timer>(*this, period, std::move(callback));
    schedule(timer, now_ + delay);
    return Handle(timer);
}

void GameClock::schedule(std::shared_ptr<Timer> timer, Milliseconds due) {
    timer->due = due;
    timer->ticket = ++lastTicket_;
    queue_.push_back({due, lastTicket_, std::move(timer)});
    std::ranges::push_heap(queue_, isLater);
}

void GameClock::advanceTo(Milliseconds target) {
    const Milliseconds previous = now_;
    while (!queue_.empty() && queue_.front().due <= target + Tolerance) {
        std::ranges::pop_heap(queue_, isLater);
        const Entry entry = std::move(queue_.back());
        queue_.pop_back();
        Timer& timer = *entry.timer;
        if (!timer.isActive() || timer.ticket != entry.ticket)
            continue;

        now_ = std::max(now_, entry.due);
        // Rescheduling counts from the due time, so every(10) under advance(35) fires at 10, 20
        // and 30. It comes before the callback, which can then pause or cancel the next round.
        if (timer.period > 0)
            schedule(entry.timer, entry.due + timer.period);
        else
            timer.cancel();
        timer.callback();
    }
    now_ = std::max(now_, target);
    frame_.emit(now_ - previous);
}

} // namespace morvane
