#pragma once

#include "platform/core/random.hpp"
#include "platform/display/display.hpp"
#include "support/sandbox.hpp"

#include <gmock/gmock.h>

namespace morvane::testing {

// Graphics without a device: every picture is a blank square.
class BlankGraphics : public Graphics {
public:
    std::shared_ptr<Texture> decode(std::string_view /*file*/) override {
        return create(100, 100, PixelFormat::Rgba);
    }
    std::shared_ptr<Texture> create(int width, int height, PixelFormat format) override {
        return std::make_shared<Blank>(width, height, format);
    }
    std::size_t textureBytes() const override { return 0; }

private:
    struct Blank : Texture {
        using Texture::Texture;
        void update(int, int, int, int, std::span<const std::uint8_t>) override {}
    };
};

// A display that nothing draws, for testing nodes.
class DisplayTest : public ::testing::Test {
protected:
    void tap(Point point, int finger = 1) {
        display.input().touch(finger, TouchPhase::Began, point);
        display.input().touch(finger, TouchPhase::Ended, point);
    }

    Sandbox sandbox;
    Files files{sandbox.folders()};
    GameClock clock;
    Random random;
    BlankGraphics graphics;
    Display display{clock, random, files, graphics, {640, 1136}};
    Group& root = display.top();
};

} // namespace morvane::testing
