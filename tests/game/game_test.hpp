#pragma once

#include "platform/desktop/screenshot.hpp"
#include "playtest/playtest.hpp"
#include "support/sandbox.hpp"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace morvane::testing {

// The pixels of one drawn frame, read by content point, whatever the window's size.
class Frame {
public:
    Frame(glm::ivec2 pixels, float scale) : pixels_(pixels), scale_(scale) {}

    Screenshot::Rgb at(Point point) const {
        return pixels_.at(static_cast<int>(point.x * scale_), static_cast<int>(point.y * scale_));
    }

private:
    Screenshot pixels_;
    float scale_;
};

// Plays the whole game in a sandbox. A test sets `options`, injects the saves that it needs and starts the
// game. It fails if a command is refused, or if the game asks for a resource that is not there.
class GameTest : public ::testing::Test {
protected:
    // Noon, UTC, on 1 June 2024.
    static constexpr UnixTime StartTime = 1717243200;

    GameTest();
    void TearDown() override;

    // Saves the initial copy of a file with `patch` merged in. For a list, the patch is an object from
    // positions to patches: {{"0", {{"level", 5}}}}. Patches to the same file add up.
    void inject(const std::string& file, const Json& patch);
    // Null if there is no such file.
    Json saved(const std::string& file) const;

    void start();
    // With the exit event, and so with its saves.
    void quit();
    void restart(UnixTime secondsLater = 0);
    App& app() { return playtest->app(); }

    // Any command of the playtest driver; gives its answer.
    Json run(const std::string& line);
    void wait(Milliseconds time);
    // False if it has not come about within the limit.
    bool waitUntil(const std::function<bool()>& condition, Milliseconds limit = 30'000);
    void tap(float x, float y);
    void press(const std::string& text) { run("press " + text); }
    void drag(Point from, Point to);

    // Visible texts, from back to front.
    std::vector<std::string> texts();
    bool hasText(const std::string& text);
    // Both are empty when there is none.
    std::string scene() { return std::string(app().scenes().sceneName()); }
    std::string overlay() { return std::string(app().scenes().overlayName()); }
    // Draws a frame, and keeps it as <name>.png if MORVANE_SHOTS names a folder.
    void shot(const std::string& name);
    Frame drawFrame();

    Sandbox sandbox;
    Files files{sandbox.folders()};
    Options options;
    std::optional<Playtest> playtest;
};

} // namespace morvane::testing
