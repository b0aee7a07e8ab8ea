/*
 * Tests alerts, text fields and the progress bar through what a user does and sees. Buttons are
 * found by their label in the display tree and tapped at the place where they stand, and keys and
 * text go in through the same input object. Answers to alerts are logged as button numbers,
 * counted from 0. The bar is judged by the quads that it draws.
 */
#include "platform/display/shape.hpp"
#include "platform/display/text.hpp"
#include "platform/display/widgets/alerts.hpp"
#include "platform/display/widgets/progress_bar.hpp"
#include "platform/display/widgets/text_field.hpp"
#include "support/display_test.hpp"
#include "support/recording_canvas.hpp"

#include <cmath>

namespace morvane {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class WidgetsTest : public testing::DisplayTest {
protected:
    Point placeOf(const std::string& label) {
        Point place;
        // Walks the tree for a text equal to the whole label. If several match, the last one
        // visited counts.
        display.visit([&](Node& node) {
            if (const auto* text = dynamic_cast<Text*>(&node); text && text->text() == label)
                place = text->contentBounds().center();
        });
        return place;
    }

    Handle ask(const std::string& message) {
        return alerts.show({.message = message, .buttons = {"はい", "いいえ"}},
                           [this](std::size_t button) { answers.push_back(button); });
    }

    Input& input = display.input();
    Alerts alerts{display, ""};
    std::vector<std::size_t> answers;
};

TEST_F(WidgetsTest, AlertsComeInTurnAndAreAnsweredByMouseOrKey) {
    const Handle asked[] = {ask("1"), ask("2"), ask("3")};
    EXPECT_EQ(alerts.current()->message, "1");
    tap(placeOf("いいえ"));
    EXPECT_EQ(alerts.current()->message, "2");
    input.press(Key::Enter);
    input.press(Key::Escape);
    // The tap chose the second button, Enter stands for the first and Escape for the last, hence
    // 1, 0, 1.
    EXPECT_THAT(answers, ElementsAre(1, 0, 1));
    EXPECT_EQ(alerts.current(), nullptr);
    EXPECT_EQ(display.alerts().numChildren(), 0U);
}

TEST_F(WidgetsTest, AnAlertBlocksTheGameAndTakesOnlyAWholePressForAnAnswer) {
    int taps = 0;
    root.add<Rectangle>(640, 1136).anchored(0, 0).onTap([&] { ++taps; });
    // This finger comes down before the alert is there and lifts on its button. As it did not
    // begin there, it gives no answer.
    input.touch(2, TouchPhase::Began, {10, 10});
    const Handle asked = ask("?");
    input.touch(2, TouchPhase::Ended, placeOf("はい"));
    // Beside the buttons: this neither answers the alert nor reaches the rectangle behind it.
    tap({10, 10});
    input.touch(1, TouchPhase::Began, placeOf("はい"));
    input.touch(1, TouchPhase::Ended, placeOf("いいえ"));
    EXPECT_THAT(answers, IsEmpty());

    tap(placeOf("はい"));
    EXPECT_THAT(answers, ElementsAre(0));
    EXPECT_EQ(taps, 0);
}

TEST_F(WidgetsTest, AnAlertOutlivesItsListenerAndAListenerMayAskAgain) {
    // Cancelling the handle silences the listener only. The alert stays and still has to be
    // answered.
    ask("unheard").cancel();
    const Handle asked =
        alerts.show({}, [&](std::size_t) { alerts.show({.message = "again", .buttons = {}}); });
    EXPECT_EQ(alerts.current()->message, "unheard");
    // The first Enter closes the unheard alert, the second answers the next one, whose listener
    // shows another from inside its own call. That one names no buttons and gets an OK.
    input.press(Key::Enter);
    input.press(Key::Enter);
    EXPECT_THAT(answers, IsEmpty());
    EXPECT_EQ(alerts.current()->message, "again");
    tap(placeOf("OK"));
    EXPECT_EQ(alerts.current(), nullptr);
}

TEST_F(WidgetsTest, TypingGoesToTheFieldLastTapped) {
    auto& first = root.add<TextField>(Rect::at({0, 0}, {100, 50}));
    auto& second = root.add<TextField>(Rect::at({0, 100}, {100, 50}));
    input.type("lost");
    tap({50, 25});
    // The line break is left out, and Backspace takes away the whole last character, not one byte
    // of it. This leaves "12".
    input.type("1\n2光");
    input.press(Key::Backspace);
    tap({50, 125});
    // Backspace in an empty field does nothing, and the first field no longer hears it. Enter
    // later ends the typing, so what follows is lost.
    input.press(Key::Backspace);
    input.type("34");
    input.press(Key::Enter);
    input.type("lost");
    EXPECT_EQ(first.text(), "12");
    EXPECT_EQ(second.text(), "34");
}

TEST_F(WidgetsTest, ABarFillsFromTheLeftAndNeverLeavesItsTrack) {
    const Frame piece(graphics.decode(""));
    const ThreeSlices strip{piece, piece, piece};
    auto& bar = root.add<ProgressBar>(BarSlices{strip, strip}, Size{220, 20}, 10).anchored(0, 0);
    // Half gives 120: 200 of the 220 grow with the progress, on top of 20 for the two ends.
    // Nothing at all is filled at 0. Values out of range stop at the ends, and NAN counts as 0.
    const std::pair<double, float> fillEnds[] = {{0.5, 120}, {1, 220}, {1e300, 220},
                                                 {0, 0},     {-1, 0},  {NAN, 0}};
    for (const auto& [progress, expected] : fillEnds) {
        bar.setProgress(progress);
        const auto quads = testing::drawQuads(display);
        // The first three quads are the slices of the track; what follows is the fill. With no
        // fill the end stays 0.
        float end = 0;
        for (const auto& fill : std::span(quads).subspan(3))
            end = std::max(end, fill.box.right);
        EXPECT_EQ(end, expected) << progress;
    }
}

} // namespace
} // namespace morvane
