/*
 * Exercises the node tree: removal, tweens, touch order, taps, sprites and scenes. Most tests let
 * callbacks write names to one shared log and then compare its whole order, so a callback that
 * should not have run shows up as an extra entry. Time moves only when a test runs the clock.
 */
#include "platform/display/scene_manager.hpp"
#include "platform/display/shape.hpp"
#include "platform/display/sprite.hpp"
#include "support/display_test.hpp"

namespace morvane {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Log = std::vector<std::string>;

class Tree : public testing::DisplayTest {
protected:
    // A square at (100, 100) that logs the beginnings of touches.
    Rectangle& square(Group& parent, const std::string& name, bool swallows) {
        Rectangle& added = parent.add<Rectangle>(50, 50).at(100, 100);
        // The name and the answer are captured by value, since the handler outlives this call.
        added.onTouch([=, this](const Touch& touch) {
            if (touch.phase == TouchPhase::Began)
                log.push_back(name);
            return swallows;
        });
        return added;
    }

    Callback note(const std::string& text) {
        return [=, this] { log.push_back(text); };
    }

    Log log;
};

// Both timers fall due at the same moment, and the first removes the group. The second must then
// stay silent, and so must the tween, the guarded callback and all that is started on the removed
// child. The child is still used after the removal, so it has to live until its callback returns.
// The sum at the end shows that no node, timer or tween is left behind.
TEST_F(Tree, RemovalCancelsAllThatTheSubtreeOwnsEvenFromItsOwnCallback) {
    Group& group = root.add<Group>();
    Group& child = group.add<Group>();
    const Ref<Group> ref = child;
    const auto guarded = child.guard(note("guarded"));
    child.tween(200).x(10).then(note("tween"));
    child.after(100, [&] {
        group.remove();
        child.add<Group>().after(1, note("late timer"));
        child.tween(1).then(note("late tween"));
    });
    child.after(100, note("timer"));

    clock.run(500);
    guarded();
    EXPECT_THAT(log, IsEmpty());
    EXPECT_FALSE(ref);
    EXPECT_EQ(root.numChildren() + clock.timerCount() + display.tweens().count(), 0);
}

TEST_F(Tree, ATweenStartsFromWhereTheNodeIsAfterItsDelayAndPausesByTag) {
    Group& node = root.add<Group>();
    node.tween(200).x(300).delay(100).tag("slide").then(note("done"));
    clock.run(50);
    // Set during the delay, so the tween runs from 100, not from 0. At 200 ms it is 100 ms into
    // its 200, halfway to 300, and so at 200.
    node.x = 100;
    clock.run(150);
    EXPECT_NEAR(node.x, 200, 0.01);

    display.tweens().pause("slide");
    clock.run(1000);
    display.tweens().resume("slide");
    EXPECT_NEAR(node.x, 200, 0.01);
    // The second spent paused does not count: exactly the remaining 100 ms bring it to the end.
    clock.run(100);
    EXPECT_EQ(node.x, 300);
    EXPECT_THAT(log, ElementsAre("done"));
}

// What is added later lies in front. The turned square lands on the finger because 100 is doubled,
// turned to -200 and moved by 300, and it lets the touch through. The clipped and the hidden
// square are passed over. The invisible one still takes the touch, as it is marked for hit
// testing, and so nothing reaches the first.
TEST_F(Tree, TouchesGoFrontToBackUntilSwallowed) {
    square(root, "unreached", true);
    square(root, "swallower", true).faded(0).isHitTestable = true;
    square(root, "hidden", true).hidden();
    square(root.add<Container>(100, 100), "clipped", true);
    square(root.add<Group>().at(300, 300).rotated(180).scaled(2), "turned", false);
    tap({100, 100});
    EXPECT_THAT(log, ElementsAre("turned", "swallower"));
}

TEST_F(Tree, ATapFallsOnlyOnWhatTheFingerCameDownOn) {
    Rectangle& below = root.add<Rectangle>(200, 200).at(100, 100);
    below.onTap(note("below"));

    Rectangle& closing = root.add<Rectangle>(50, 50).at(100, 100);
    // Gone before the finger lifts. The end of the touch then falls on the rectangle below, which
    // must not take it for a tap.
    closing.onTouch([&](const Touch&) { return closing.remove(), true; });
    tap({100, 100});

    display.input().touch(1, TouchPhase::Began, {100, 100});
    // Straying 50 spoils the tap, although the finger stays on the rectangle and returns to where
    // it began.
    display.input().touch(1, TouchPhase::Moved, {150, 100});
    display.input().touch(1, TouchPhase::Ended, {100, 100});

    display.input().touch(1, TouchPhase::Began, {100, 100});
    Rectangle& arriving = root.add<Rectangle>(50, 50).at(100, 100);
    arriving.swallowInput();
    arriving.onTap(note("arriving"));
    display.input().touch(1, TouchPhase::Ended, {100, 100});
    EXPECT_THAT(log, IsEmpty());

    tap({100, 100});
    tap({20, 20});
    EXPECT_THAT(log, ElementsAre("arriving", "below"));
}

TEST_F(Tree, ASpriteReportsItsFramesAndPasses) {
    const Sheet& sheet = display.textures().sheet("res/sprites/busho_icon.png");
    Sprite& sprite = root.add<Sprite>(sheet, std::vector<Sequence>{{"blink", {"関羽", "張飛"}, 200, 2}});
    std::vector<SpritePhase> phases;
    sprite.onSprite([&](SpritePhase phase) { phases.push_back(phase); });
    sprite.play();
    clock.run(1000);
    using enum SpritePhase;
    // Two frames played twice: Next comes with the second frame of each pass, and Loop where the
    // first pass gives way to the second.
    EXPECT_THAT(phases, ElementsAre(Began, Next, Loop, Next, Ended));
    EXPECT_EQ(sprite.width(), 123);
}

template <char Letter>
class Logged : public Scene {
public:
    // A static array with its own terminator, so that `name` may view it for as long as the
    // program runs.
    static constexpr char Text[] = {Letter, '\0'};
    static constexpr std::string_view name = Text;

    Logged(Group& parent, Log& log) : Scene(parent), log_(log) {}
    void show(Phase phase) override {
        log_.push_back(Text + std::string(phase == Phase::Will ? " shows" : " shown"));
    }
    void hide(Phase phase) override {
        log_.push_back(Text + std::string(phase == Phase::Will ? " hides" : " hidden"));
    }

private:
    Log& log_;
};

TEST_F(Tree, ScreensAreKeptAndThereIsOneOverlayAtATime) {
    SceneManager scenes(display);
    Scene& screen = scenes.screen<Logged<'S'>>(log);
    scenes.gotoScene(screen);
    square(screen, "touched", true);
    // Forgets the first showing of the screen, so that the expected log starts with the overlays.
    log.clear();

    const auto first = scenes.showOverlay<Logged<'A'>>(Modality::Plain, log);
    tap({100, 100});
    // The name is empty at once, though the hiding takes 300 ms. B is asked for within that time,
    // yet the log must have A hidden before B shows.
    scenes.hideOverlay(300);
    EXPECT_EQ(scenes.overlayName(), "");
    scenes.showOverlay<Logged<'B'>>(Modality::Modal, log);
    // The modal overlay keeps this tap from the screen, so "touched" appears only once, from the
    // tap through the plain one.
    tap({100, 100});
    clock.run(1000);
    EXPECT_FALSE(first);
    EXPECT_EQ(scenes.overlayName(), "B");

    scenes.gotoScene(scenes.screen<Logged<'S'>>(log));
    EXPECT_THAT(log, ElementsAre("A shows", "A shown", "touched", "A hides", "A hidden", "B shows", "B shown",
                                 "B hides", "B hidden", "S hides", "S hidden", "S shows", "S shown"));
    EXPECT_EQ(scenes.find<Logged<'S'>>(), &screen);
}

} // namespace
} // namespace morvane
