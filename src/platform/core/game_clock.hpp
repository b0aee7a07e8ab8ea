#pragma once

#include "platform/core/signal.hpp"

#include <cstdint>

namespace morvane {

using Milliseconds = double;
using Seconds = double;

inline constexpr Milliseconds FrameTime = 1000.0 / 60;

// The time of play, and everything that waits on it. It moves only when the program's loop advances it, so it
// stands still while the game is away and runs as fast as it can in a test. A timer's callback sees its own
// due time as `now`: neither a repeating timer nor a chain of delays drifts with the frame rate.
class GameClock {
public:
    GameClock() = default;
    GameClock(const GameClock&) = delete;
    GameClock& operator=(const GameClock&) = delete;
    ~GameClock();

    Milliseconds now() const { return now_; }

    // Timers can be paused and resumed through their handles.
    Handle after(Milliseconds delay, Callback callback);
    Handle every(Milliseconds period, Callback callback);
    Handle everyFrame(std::function<void(Milliseconds elapsed)> callback);

    // One frame: the timers that fall due within it, in order, and then the per-frame callbacks.
    void advance(Milliseconds elapsed);
    // That much time in frames of `FrameTime`; the last may be shorter.
    void run(Milliseconds duration);

    std::size_t timerCount() const;

private:
    class Timer;
    struct Entry {
        Milliseconds due;
        std::uint64_t ticket;
        std::shared_ptr<Timer> timer;
    };

    static bool isLater(const Entry& left, const Entry& right);
    Handle start(Milliseconds delay, Milliseconds period, Callback callback);
    void schedule(std::shared_ptr<Timer> timer, Milliseconds due);
    void advanceTo(Milliseconds target);

    Milliseconds now_ = 0;
    std::uint64_t lastTicket_ = 0;
    std::vector<Entry> queue_;
    Signal<Milliseconds> frame_;
};

} // namespace morvane
