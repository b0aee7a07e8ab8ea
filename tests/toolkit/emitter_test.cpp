/*
 * Runs emitters on the test's clock and judges them by the textured quads that the display draws.
 * The first tests use small fixtures with known rates, the last one the game's own particle files.
 */
#include "libraries/display/emitter.hpp"
#include "support/display_test.hpp"
#include "support/recording_canvas.hpp"

namespace morvane {
namespace {

class EmitterTest : public testing::DisplayTest {
protected:
    Emitter& load(const std::string& name) {
        return newEmitterFromJsonFile(root, name, "tests/toolkit/fixtures/");
    }

    // The clock keeps its time between calls, so a second call looks at a later moment of the same
    // run.
    std::vector<testing::DrawnQuad> after(Milliseconds time) {
        clock.run(time);
        return testing::drawQuads(display);
    }
};

TEST_F(EmitterTest, ParticlesFlyGrowAndChangeColourWithTheNode) {
    load("sparks.json").at(100, 300).faded(0.5F);
    // A spark every 10 ms makes 51 in 510 ms. At 2 points in 10 ms the oldest, which is drawn
    // first, has gone from 100 to 200 at the age of 500 ms.
    const auto sparks = after(510);
    ASSERT_NEAR(sparks.size(), 51, 1);
    const auto& oldest = sparks.front();
    EXPECT_NEAR(oldest.box.center().x, 200, 0.5);
    EXPECT_NEAR(oldest.box.width(), 20, 0.1);
    EXPECT_NEAR(oldest.color.g, 0, 0.01);
    EXPECT_NEAR(oldest.color.a, 0.5, 0.01);
    EXPECT_EQ(oldest.blend, Blend::Additive);
    for (std::size_t i = 1; i < sparks.size(); ++i) {
        const Point step = sparks[i - 1].box.center() - sparks[i].box.center();
        EXPECT_NEAR(step.x, 2, 0.05) << "they leave evenly, not in clumps";
        EXPECT_NE(step.y, 0);
        EXPECT_NEAR(sparks[i].box.center().y, 300, 10);
    }
}

TEST_F(EmitterTest, StoppingLetsTheLivingFinishAndStartingBeginsAgain) {
    Emitter& emitter = load("sparks.json");
    // A whole day in one step must leave no more than the sparks still living. Of some 100, half
    // are left 500 ms after the stop and none after 1010 ms.
    clock.advance(24 * 3600 * 1000);
    emitter.stop();
    EXPECT_NEAR(after(500).size(), 50, 1);
    EXPECT_EQ(after(510).size(), 0U);
    emitter.start();
    // 200 ms give 20 sparks, so the time spent stopped is not made up for.
    EXPECT_NEAR(after(200).size(), 20, 1);
}

TEST_F(EmitterTest, ABurstEndsByItselfAndFalls) {
    load("puff.json");
    const auto puff = after(1010);
    ASSERT_NEAR(puff.size(), 10, 1);
    EXPECT_NEAR(puff.front().box.center().y, 100, 4);
    EXPECT_EQ(puff.front().blend, Blend::Normal);
    EXPECT_EQ(after(5000).size(), 0U);
}

TEST_F(EmitterTest, BadFilesAreReportedAndEmitNothing) {
    load("none.json");
    // The skeleton tests' fixture: it is there but describes no emitter, and is reported like the
    // absent one. Stopping and starting such an emitter must do no harm.
    load("figure.json").stop().start();
    EXPECT_EQ(after(1000).size(), 0U);
    EXPECT_EQ(files.missing().size(), 2U);
    EXPECT_THROW(load(""), std::invalid_argument);
}

TEST_F(EmitterTest, EveryShippedFileEmits) {
    for (const auto& file :
         std::filesystem::directory_iterator(files.pathOf(ParticlesDir, Folder::Resource))) {
        if (file.path().extension() != ".json")
            continue;
        Emitter& emitter = newEmitterFromJsonFile(root, file.path().filename());
        // Looks at two moments, so that a short burst and a late starter both pass.
        EXPECT_GT(after(300).size() + after(1000).size(), 0U) << file.path();
        // Otherwise its particles would count for the next file.
        emitter.remove();
    }
}

} // namespace
} // namespace morvane
