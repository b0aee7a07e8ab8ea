/*
 * Tests `Lane`, which runs work on a thread of its own and hands the results over from `poll`, on
 * the caller's thread. `finish` waits for the work without delivering anything, so most tests call
 * it before `poll` and need no guess at the timing. `Gate` keeps the lane's thread busy while a
 * test fills or ends the lane behind it, and `Witness` tells when and where a piece of work was
 * destroyed.
 */
#include "platform/core/lane.hpp"

#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace morvane {

namespace {

using namespace std::chrono_literals;

// Holds the lane's thread until it is opened.
class Gate {
public:
    // A call that waits at the gate, and says when it has reached it.
    std::function<void()> call() {
        // Good for one run only, because a promise can be set just once. The lambda holds `this`,
        // so the gate must outlive the call.
        return [this] {
            reached_.set_value();
            opened_.wait();
        };
    }
    // To be called once, as a promise gives out its future a single time.
    void awaitReached() { reached_.get_future().wait(); }
    void open() { open_.set_value(); }

private:
    std::promise<void> reached_;
    std::promise<void> open_;
    // Must stay below `open_`, from which it is initialized: members are made in the order in
    // which they are declared.
    std::shared_future<void> opened_ = open_.get_future().share();
};

// Says on which thread it was let go.
class Witness {
public:
    Witness() = default;
    Witness(Witness&& other) noexcept = default;
    Witness& operator=(Witness&&) = delete;
    Witness(const Witness&) = delete;
    Witness& operator=(const Witness&) = delete;
    ~Witness() {
        // A witness that has been moved from holds null and stays silent, so only the last holder
        // reports, however often the work was moved on its way.
        if (goneOn_)
            goneOn_->set_value(std::this_thread::get_id());
    }

    // Has to be taken before the witness is moved into the work, while `goneOn_` is still here.
    std::future<std::thread::id> goneOn() { return goneOn_->get_future(); }

private:
    std::unique_ptr<std::promise<std::thread::id>> goneOn_ =
        std::make_unique<std::promise<std::thread::id>>();
};

} // namespace

TEST(Lane, RunsOffTheGameThreadAndDeliversInOrderFromPoll) {
    Lane lane({});
    std::vector<std::string> heard;
    std::vector<Handle> handles;
    std::thread::id workedOn;
    for (const char* name : {"first", "second", "third"}) {
        handles.push_back(lane.run(
            [&workedOn, name] {
                // Written on the lane's thread and read by the test only after `finish`, so the
                // two do not race.
                workedOn = std::this_thread::get_id();
                return std::string(name);
            },
            [&](std::string result) { heard.push_back(std::move(result)); }));
    }
    ASSERT_TRUE(lane.finish(10s));
    EXPECT_TRUE(heard.empty()) << "nothing is heard outside the poll";
    EXPECT_NE(workedOn, std::this_thread::get_id());

    // What a delivery starts is heard in a later frame.
    Handle started;
    handles.push_back(lane.run([] { return 0; },
                               [&](int) {
                                   heard.emplace_back("fourth");
                                   // Started from within a delivery, so it is missing from the
                                   // list after this `poll` and is heard in the one after the next
                                   // `finish`.
                                   started = lane.run([] { return 0; },
                                                      [&](int) { heard.emplace_back("from a delivery"); });
                               }));
    ASSERT_TRUE(lane.finish(10s));
    lane.poll();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "third", "fourth"}));
    ASSERT_TRUE(lane.finish(10s));
    lane.poll();
    EXPECT_EQ(heard.back(), "from a delivery");
}

TEST(Lane, ADroppedPieceNeitherRunsNorIsHeardAndGoesOnTheLane) {
    Lane lane({.bound = 2});
    Gate gate;
    ASSERT_TRUE(lane.post(gate.call()));
    // Without this wait the gate's call might still be in the queue and take one of the two places
    // that the bound allows.
    gate.awaitReached();

    Witness witness;
    auto goneOn = witness.goneOn();
    bool isRun = false;
    bool isHeard = false;
    // The work owns the witness, so the witness goes when the lane destroys the dropped piece.
    Handle dropped = lane.run([&isRun, witness = std::move(witness)] { return isRun = true; },
                              [&](bool) { isHeard = true; });
    Handle kept = lane.run([] { return 1; }, [](int) {});
    // Two pieces wait behind the running one, which does not count. The third is refused with an
    // inactive handle, and `post` refuses with false.
    EXPECT_FALSE(lane.run([] { return 2; }, [](int) {}).isActive()) << "the lane is full";
    EXPECT_FALSE(lane.post([] {}));
    dropped.cancel();
    EXPECT_EQ(lane.waiting(), 1U) << "a dropped piece leaves room at once";
    EXPECT_TRUE(lane.post([] {}));

    gate.open();
    ASSERT_TRUE(lane.finish(10s));
    lane.poll();
    EXPECT_FALSE(isRun);
    EXPECT_FALSE(isHeard);
    // `get` blocks until the work has been destroyed. That must not happen on this thread, where a
    // costly destructor would hold up a frame.
    EXPECT_NE(goneOn.get(), std::this_thread::get_id());
}

TEST(Lane, AnErrorOfTheWorkIsThrownFromPollAndTheRestIsHeardLater) {
    Lane lane({});
    int heard = 0;
    const Handle failing =
        lane.run([]() -> int { throw std::runtime_error("broken"); }, [&](int) { ++heard; });
    const Handle sound = lane.run([] { return 1; }, [&](int value) { heard += value; });
    ASSERT_TRUE(lane.finish(10s));
    EXPECT_THROW(lane.poll(), std::runtime_error);
    // The error ends the first `poll` before the sound result is delivered. That result is kept,
    // and the next `poll` brings `heard` to 1.
    EXPECT_EQ(heard, 0);
    lane.poll();
    EXPECT_EQ(heard, 1);
}

TEST(Lane, AnAwaitedLaneDeliversWhatItsDeliveriesStartInTheSamePoll) {
    Lane lane({.isAwaited = true});
    std::vector<int> heard;
    Handle second;
    const Handle first = lane.run([] { return 1; },
                                  [&](int value) {
                                      heard.push_back(value);
                                      second = lane.run(
                                          [] {
                                              // Keeps the second result from being ready at once,
                                              // so a `poll` that only looked again without waiting
                                              // would miss it.
                                              std::this_thread::sleep_for(10ms);
                                              return 2;
                                          },
                                          [&](int next) { heard.push_back(next); });
                                  });
    // No `finish` comes before this: on an awaited lane `poll` itself waits for the work.
    lane.poll();
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
}

// A piece that never returns, as a call to a service that never answers, holds the end only for the lane's
// patience; what waits behind it is dropped, or finished when the lane says it must be.
TEST(Lane, ItsEndWaitsWithPatienceAndThenLetsTheThreadGo) {
    for (const bool finishesWaiting : {false, true}) {
        SCOPED_TRACE(finishesWaiting);
        Gate gate;
        auto isRun = std::make_shared<std::atomic<bool>>(false);
        Witness witness;
        auto goneOn = witness.goneOn();
        // The count is shared by all lanes, so the test compares it with what it was before and
        // not with zero.
        const int runningBefore = Lane::threadsStillRunning();
        {
            Lane lane({.patience = 50ms, .finishesWaiting = finishesWaiting});
            ASSERT_TRUE(lane.post(gate.call()));
            // The shared pointer makes the lambda copyable, which it would not be with the witness
            // itself inside.
            ASSERT_TRUE(lane.post(
                [isRun, witness = std::make_shared<Witness>(std::move(witness))] { *isRun = true; }));
            // The first call must be running, not waiting, when the block ends and the lane's
            // destructor starts its 50 ms of patience.
            gate.awaitReached();
        }
        EXPECT_FALSE(*isRun) << "the end returned while the first call still waited";
        EXPECT_EQ(Lane::threadsStillRunning(), runningBefore + 1);
        gate.open();
        // The witness goes whether its piece was run or dropped, so after this wait `isRun` no
        // longer changes.
        goneOn.wait();
        EXPECT_EQ(*isRun, finishesWaiting);
        // The thread may still be on its way out when the witness has gone, so the count gets up
        // to 1000 times 5 ms, about 5 seconds, to fall back.
        for (int i = 0; i < 1000 && Lane::threadsStillRunning() > runningBefore; ++i)
            std::this_thread::sleep_for(5ms);
        EXPECT_EQ(Lane::threadsStillRunning(), runningBefore);
    }
}

TEST(Lane, ItsEndFinishesWhatWaitsWhenItMustAndJoinsAThreadThatIsDone) {
    std::vector<int> done;
    {
        Lane lane({.finishesWaiting = true});
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(lane.post([&done, i] { done.push_back(i); }));
    }
    // No `finish` was called: the lane's destructor has run the five pieces in order, and only
    // after it is the plain vector read.
    EXPECT_EQ(done, (std::vector<int>{0, 1, 2, 3, 4}));
}

} // namespace morvane
