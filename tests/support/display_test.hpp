#pragma once

#include "platform/core/random.hpp"
#include "platform/display/display.hpp"
#include "support/blank_graphics.hpp"
#include "support/sandbox.hpp"

#include <gmock/gmock.h>

namespace morvane::testing {

// A display that nothing draws, for testing nodes, over graphics that a test may replace.
template <class TestGraphics = BlankGraphics>
class DisplayTestWith : public ::testing::Test {
protected:
    void tap(Point point, int finger = 1) {
        display.input().touch(finger, TouchPhase::Began, point);
        display.input().touch(finger, TouchPhase::Ended, point);
    }

    Sandbox sandbox;
    Files files{sandbox.folders()};
    GameClock clock;
    Random random;
    TestGraphics graphics;
    Display display{clock, random, files, graphics, {640, 1136}};
    Group& root = display.top();
};

using DisplayTest = DisplayTestWith<>;

} // namespace morvane::testing
