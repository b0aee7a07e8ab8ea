/*
 * Tests `GameClock` timers and the coroutine scripts that wait on them. Time moves only when a
 * test calls `advance` or `run`, so the results are exact. A timer or a script lives as long as
 * its `Handle`, and overwriting the handle cancels it, even from inside its own callback.
 */
#include "platform/core/game_clock.hpp"
#include "platform/core/script.hpp"

#include <gmock/gmock.h>

namespace morvane {
namespace {

using ::testing::ElementsAre;

TEST(GameClock, RepeatingTimersDoNotDriftWithUnevenFrames) {
    GameClock clock;
    std::vector<Milliseconds> ticks;
    const Handle timer = clock.every(100, [&] { ticks.push_back(clock.now()); });
    for (const Milliseconds frame : {70, 70, 250, 9, 1})
        clock.advance(frame);
    // The frames end at 70, 140, 390, 399 and 400. The third holds two ticks, and `now` gives the
    // time a tick was due, 200 and 300, not the frame's end at 390.
    EXPECT_THAT(ticks, ElementsAre(100, 200, 300, 400));
}

TEST(GameClock, APausedTimerKeepsItsRemainingTime) {
    GameClock clock;
    Milliseconds firedAt = 0;
    const Handle timer = clock.after(100, [&] { firedAt = clock.now(); });
    clock.run(60);
    timer.pause();
    clock.run(1000);
    timer.resume();
    clock.run(1000);
    // 60 of the 100 ms pass before the pause, which lasts until 1060; the 40 that remain end at
    // 1100.
    EXPECT_EQ(firedAt, 1100);
    EXPECT_FALSE(timer.isActive());
}

TEST(GameClock, ATimerEndsWithItsHandleEvenFromItsOwnCallback) {
    GameClock clock;
    int ticks = 0;
    Handle timer;
    timer = clock.every(10, [&] {
        timer = {};
        // Runs after the timer has dropped itself, so the callback and its captures must last
        // until it returns.
        ++ticks;
    });
    (void)clock.after(10, [&] { ticks += 100; });
    clock.run(100);
    // The second timer's handle was thrown away at once, so its 100 is never added.
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(clock.timerCount(), 0);
}

class Scripts : public ::testing::Test {
protected:
    Cue wait(Milliseconds time) {
        return until([this, time](Callback done) { timers += clock.after(time, std::move(done)); });
    }

    // The unnamed parameter holds a share of `prop` for as long as the script's frame lives, which
    // lets the tests see the frame destroyed.
    Script act(std::string name, std::shared_ptr<int> /*prop*/) {
        log.push_back(name + " begins");
        co_await wait(100);
        if (name == cancelling)
            handle = {};
        log.push_back(name + " ends");
    }

    Script play() {
        co_await act("one", prop);
        // Calls `done` before the script has begun to wait, and twice: the script must go on, and
        // only once.
        co_await until([](const Callback& done) {
            done();
            done();
        });
        co_await act("two", prop);
    }

    GameClock clock;
    Scope timers;
    std::vector<std::string> log;
    std::shared_ptr<int> prop = std::make_shared<int>();
    std::string cancelling;
    Handle handle;
};

TEST_F(Scripts, RunTopToBottomThroughNestedScriptsAndImmediateCues) {
    handle = play().start();
    EXPECT_THAT(log, ElementsAre("one begins"));
    clock.run(200);
    EXPECT_THAT(log, ElementsAre("one begins", "one ends", "two begins", "two ends"));
    EXPECT_FALSE(handle.isActive());
}

TEST_F(Scripts, CancellingDestroysTheLocalsAndSilencesPendingCues) {
    handle = play().start();
    // One share is the fixture's, the other that of the running `act`.
    EXPECT_EQ(prop.use_count(), 2);
    handle = {};
    EXPECT_EQ(prop.use_count(), 1);
    clock.run(200);
    EXPECT_THAT(log, ElementsAre("one begins"));
}

TEST_F(Scripts, OneThatCancelsItselfFinishesItsStepAndNoMore) {
    cancelling = "one";
    handle = play().start();
    clock.run(300);
    // "one" drops the handle after its wait and still logs its end, but `play` never reaches
    // "two".
    EXPECT_THAT(log, ElementsAre("one begins", "one ends"));
    EXPECT_EQ(prop.use_count(), 1);
}

} // namespace
} // namespace morvane
