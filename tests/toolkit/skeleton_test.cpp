/*
 * Poses skeletons on the test's clock and reads the result back from the drawn quads: where the
 * weapon is, and which atlas regions are showing. The fixture figure has two skins and three short
 * animations with round numbers, so that poses can be worked out by hand. The last test runs
 * through the skeletons that the game ships.
 */
#include "libraries/spine/spine_helper.hpp"
#include "support/display_test.hpp"
#include "support/recording_canvas.hpp"

#include <cmath>

namespace morvane {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// In content points. The tolerance takes up the rounding of expected values such as 28.28.
MATCHER_P2(IsAt, x, y, "") {
    *result_listener << "it is at " << arg.x << ", " << arg.y;
    return std::abs(arg.x - x) < 0.05 && std::abs(arg.y - y) < 0.05;
}

class SkeletonTest : public testing::DisplayTest {
protected:
    // In the order of the atlas, as regions() yields these numbers: each region starts a tenth of
    // the page after the one before, so a left edge of 0.2 is 2, the Hat.
    enum Region { Stick, Sword, Hat, Flash };

    SkeletonObject& load(const std::string& animation, bool isLooping = false) {
        return loadSkeleton(root, {.folder = "tests/toolkit/fixtures",
                                   .family = "figure",
                                   .animation = animation,
                                   .skin = "peasant",
                                   .isLooping = isLooping});
    }

    // The weapon is the slot drawn furthest back. at() throws if nothing is drawn, which fails the
    // test rather than reading past the list.
    Point weapon() const { return testing::drawQuads(display).at(0).box.center(); }

    std::vector<long> regions() const {
        std::vector<long> drawn;
        for (const auto& quad : testing::drawQuads(display))
            drawn.push_back(std::lround(quad.uv.left * 10));
        return drawn;
    }
};

TEST_F(SkeletonTest, IsHiddenUntilShownAndThenStandsUprightAtItsScale) {
    auto& figure = loadSkeleton(root, {.folder = "tests/toolkit/fixtures/",
                                       .family = "figure",
                                       .position = {300, 500},
                                       .scale = 0.5F,
                                       .animation = "raise",
                                       .skin = "soldier"});
    EXPECT_THAT(regions(), IsEmpty());
    figure.show();
    clock.run(500);
    // The weapon is 40 to the right of the figure's origin and 100 above it. Halved by the scale
    // that is 300 + 20 and 500 - 50.
    EXPECT_THAT(weapon(), IsAt(320, 450));
    // The picture's own corner is left of and above its centre, so it is neither mirrored nor
    // upside down.
    EXPECT_THAT(testing::drawQuads(display).at(0).topLeft, IsAt(315, 448));
}

TEST_F(SkeletonTest, TimelinesMoveBonesAndSwitchSlots) {
    load("lunge").startAnimation();
    clock.run(500);
    // The sum is the way the figure has gone plus the weapon's reach of 40. At 1500 ms, below, the
    // way is 100 and the reach has doubled.
    EXPECT_THAT(weapon(), IsAt(25 + 40, -100));
    EXPECT_THAT(regions(), ElementsAre(Stick, Hat));

    clock.run(1000);
    EXPECT_THAT(weapon(), IsAt(100 + 2 * 40, -100));
    ASSERT_THAT(regions(), ElementsAre(Stick, Hat, Flash));
    const auto trail = testing::drawQuads(display).back();
    EXPECT_EQ(trail.blend, Blend::Additive);
    EXPECT_NEAR(trail.color.g, 0.5, 1e-3);

    // At 1950 ms the flash is gone again, though it was there at 1500.
    clock.run(450);
    EXPECT_THAT(regions(), ElementsAre(Stick, Hat));
}

TEST_F(SkeletonTest, AOneShotGivenAtLoadingRestsInItsLastPoseAndTheNextMixesOutOfIt) {
    // The figure is loaded with the clock at 5000 ms, and a single frame later the one-shot
    // already shows its last pose.
    clock.run(5000);
    auto& figure = load("raise");
    figure.startAnimation();
    clock.run(FrameTime);
    EXPECT_THAT(weapon(), IsAt(0, -140));

    figure.state().setAnimation("rest", true);
    clock.run(100);
    // Halfway through a mix of 200 ms the arm is at 45 degrees, and 40 * cos 45 = 28.28. The angle
    // is mixed, not the place, which would give 20, -120.
    EXPECT_THAT(weapon(), IsAt(28.28, -128.28));
    // One more than the other 100, to be past the end of the mix.
    clock.run(101);
    EXPECT_THAT(weapon(), IsAt(40, -100));

    figure.state().clearTracks();
    figure.state().setAnimation("lunge", false);
    clock.run(100);
    // The lunge has gone 1 by now. Mixed halfway with the rest pose it would show only half of
    // that, 40.5.
    EXPECT_THAT(weapon(), IsAt(41, -100)) << "a cleared track is not mixed from";
}

TEST_F(SkeletonTest, CompletionComesOncePerPassAndMaySwitchOrRemove) {
    auto& figure = load("raise");
    std::vector<std::string> completed;
    const Handle listening = figure.state().onComplete([&](const std::string& name) {
        // Switches from inside the callback. The name is used again afterwards and must still read
        // "lunge", though the track now plays something else.
        if (name == "lunge")
            figure.state().setAnimation("raise", true);
        completed.push_back(name);
        // Removes the figure while its own completion is being reported, which must also end the
        // looping "raise".
        if (completed.size() == 4)
            figure.remove();
    });
    figure.startAnimation();
    // A second start must not bring a second completion.
    figure.startAnimation();
    clock.run(3000);
    EXPECT_THAT(completed, ElementsAre("raise"));

    figure.state().setAnimation("lunge", false);
    // Stopped before any time has passed, so the lunge waits through the next 3000 ms and
    // completes only after the restart.
    figure.stopAnimation();
    clock.run(3000);
    EXPECT_EQ(completed.size(), 1U);
    figure.startAnimation();
    clock.run(10'000);
    EXPECT_THAT(completed, ElementsAre("raise", "lunge", "raise", "raise"));
}

TEST_F(SkeletonTest, LaterSkinsWinAndLeaveTheRest) {
    auto& figure = load("rest");
    figure.show();
    figure.overwriteSkinBySkinName("soldier");
    // The soldier's sword takes the place of the stick, but the hat stays, as that skin has none
    // of its own.
    EXPECT_THAT(regions(), ElementsAre(Sword, Hat));
    figure.setMixedSkin({"soldier", "peasant"});
    EXPECT_THAT(regions(), ElementsAre(Stick, Hat));
    // A mix starts from nothing rather than from the current skin, so the peasant's hat goes.
    figure.setMixedSkin({"soldier"});
    EXPECT_THAT(regions(), ElementsAre(Sword));
}

TEST_F(SkeletonTest, AMissingFamilyDrawsNothingButStillCompletes) {
    // With no folder given, the family is looked for in res/spine/. Completion still comes on the
    // first frame, so that whatever waits for the end of the animation goes on.
    auto& figure = loadSkeleton(root, {.family = "nobody", .animation = "slash"});
    bool isComplete = false;
    const Handle listening = figure.state().onComplete([&](const std::string&) { isComplete = true; });
    figure.startAnimation();
    clock.run(FrameTime);
    EXPECT_TRUE(isComplete);
    EXPECT_THAT(regions(), IsEmpty());
    EXPECT_TRUE(files.missing().contains("res/spine/nobody.json"));
}

TEST(SkeletonData, RefusesFilesThatDoNotHoldTogether) {
    // In turn: JSON that breaks off, a parent named before it is defined, a region that the empty
    // atlas lacks, and key times that run backwards.
    for (const char* text : {
             "{",
             R"({"bones": [{"name": "arm", "parent": "root"}, {"name": "root"}]})",
             R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
                 "skins": {"x": {"s": {"s": {"region": "none", "width": 1, "height": 1}}}}})",
             R"({"bones": [{"name": "a"}],
                 "animations": {"x": {"bones": {"a": {"rotate": [{"time": 1}, {"time": 0}]}}}}})",
         })
        EXPECT_ANY_THROW(SkeletonData::parse(text, "")) << text;
    EXPECT_ANY_THROW(SkeletonData::parse(R"({"bones": []})", "region orphan 0 0 1 1"));
}

TEST_F(SkeletonTest, EveryShippedSkinDrawsInEveryAnimation) {
    for (const auto& file : std::filesystem::directory_iterator(files.pathOf(SpineDir, Folder::Resource))) {
        if (file.path().extension() != ".json")
            continue;
        const std::string family = file.path().stem();
        auto& figure = root.add<Skeleton>(
            SkeletonFiles{SpineDir + family + ".atlas", SpineDir + family + ".json"}, 1, 0);
        const SkeletonData& data = *display.skeletons().at(SpineDir + family + ".json");
        for (const auto& [skinName, skin] : data.skins) {
            figure.setSkin(skin);
            for (const auto& [name, animation] : data.animations) {
                figure.state().setAnimation(name, false);
                // Moved by hand to the middle of the animation, so the clock stands still
                // throughout.
                figure.state().advance(animation.duration / 2);
                // The default skin may be empty, as it holds only what the skins have in common.
                EXPECT_TRUE(skinName == "default" || !regions().empty())
                    << family << " " << skinName << " " << name;
            }
        }
        // Its quads would otherwise let the next family pass without drawing.
        figure.remove();
    }
    EXPECT_THAT(files.missing(), IsEmpty());
}

} // namespace
} // namespace morvane
