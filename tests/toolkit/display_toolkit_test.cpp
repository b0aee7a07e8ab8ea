/*
 * Drives buttons, taps and shakes through the display's input and a clock that moves only when a
 * test runs it, then checks the callbacks' counts and the nodes' places.
 */
#include "libraries/display/shake.hpp"
#include "libraries/display/touch.hpp"
#include "support/display_test.hpp"

namespace morvane {
namespace {

using Toolkit = testing::DisplayTest;
using enum TouchPhase;

TEST_F(Toolkit, ABoundActsOnlyForTheLastFingerAndOnlyIfItStayed) {
    Rectangle& button = root.add<Rectangle>(100, 100).at(100, 100).scaled(0.5F);
    int releases = 0;
    bool isHeld = false;
    addBound(
        button, [&] { ++releases; }, [&](bool held) { isHeld = held; });
    Input& input = display.input();

    input.touch(1, Began, {100, 100});
    clock.run(50);
    EXPECT_TRUE(isHeld);
    // While held, the button grows by a tenth of its own scale: 0.5 becomes 0.55.
    EXPECT_FLOAT_EQ(button.xScale, 0.55F);
    // A finger that leaves the button and comes back has lost its press: releases is still 0
    // further down.
    input.touch(1, Moved, {300, 100});
    input.touch(1, Moved, {100, 100});
    input.touch(1, Ended, {100, 100});
    EXPECT_FALSE(isHeld);

    input.touch(1, Began, {100, 100});
    input.touch(2, Began, {100, 100});
    input.touch(1, Ended, {100, 100});
    EXPECT_EQ(releases, 0);
    input.touch(2, Ended, {100, 100});
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(button.xScale, 0.5F);
}

TEST_F(Toolkit, AMultiTapNeedsTheTouchToBeginAndEndOnTheNode) {
    int taps = 0;
    addMultiTapListener(root.add<Rectangle>(100, 100).at(100, 100), [&](const Touch&) { ++taps; });
    // Only the last pair has both ends on the node; moving 80 points across it does not spoil the
    // tap.
    for (const auto& [from, to] : {std::pair(100.0F, 300.0F), {300.0F, 100.0F}, {60.0F, 140.0F}}) {
        display.input().touch(1, Began, {from, 100});
        display.input().touch(1, Ended, {to, 100});
    }
    EXPECT_EQ(taps, 1);
}

TEST_F(Toolkit, SpringsSwingEitherWayAndComeHomeEvenWhenTheyOverlap) {
    Group& node = root.add<Group>().at(50, 0);
    spring(node, 4, 100, 30);
    // The times add up, so the checks fall at 50, 150, 250 and 300 ms. The 30 is the whole swing,
    // 15 to either side of 50.
    for (const auto& [time, x] : {std::pair(50, 65), {100, 35}, {100, 65}, {50, 50}}) {
        clock.run(time);
        EXPECT_NEAR(node.x, x, 0.01);
    }

    spring(node, 3, 100, 30);
    clock.run(50);
    EXPECT_NEAR(node.x, 35, 0.01);
    // Begins while the node is at 35. It must still come home to 50, not to where it stood at this
    // moment.
    revolve(node, 15, 70, {30, 20});
    clock.run(2000);
    EXPECT_NEAR(node.x, 50, 0.01);
    EXPECT_NEAR(node.y, 0, 0.01);
}

} // namespace
} // namespace morvane
