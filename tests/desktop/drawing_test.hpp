#pragma once

#include "platform/core/random.hpp"
#include "platform/desktop/gl_canvas.hpp"
#include "platform/desktop/gl_graphics.hpp"
#include "platform/desktop/screenshot.hpp"
#include "platform/desktop/window.hpp"
#include "platform/display/display.hpp"
#include "support/sandbox.hpp"

#include <gmock/gmock.h>

namespace morvane::testing {

// A display of 400 by 400 points in a real, offscreen window. Its resources are the sandbox's own, and each
// frame awaits the pictures asked for, as the playtest driver's do.
class DrawingTest : public ::testing::Test {
protected:
    static constexpr Size Content{400, 400};
    static constexpr glm::ivec2 LargestWindow{800, 800};

    Screenshot draw(glm::ivec2 windowPixels = {400, 400}) {
        graphics.prepareFrame();
        canvas.drawFrame(windowPixels, [this](Canvas& target) { display.draw(target); });
        return Screenshot(windowPixels);
    }

    // Makes what is on the display a picture among the resources, and clears the display.
    void saveAs(const std::string& name) {
        ASSERT_TRUE(draw().save(files.pathOf(name, Folder::Resource)));
        display.clear();
    }

    Sandbox sandbox;
    Files files{Folders{.resource = sandbox.root()}};
    Window window{{.contentSize = LargestWindow, .isOffscreen = true}};
    GlGraphics graphics{{.awaitsPictures = true}};
    GlCanvas canvas{Content};
    GameClock clock;
    Random random;
    Display display{clock, random, files, graphics, Content};
    Group& root = display.top();
};

} // namespace morvane::testing
