/*
 * Feeds hand-made SDL events to a WindowInput and checks what comes out at the display's end.
 * Touches and wheel turns land on one huge rectangle, whose handlers write each as a short string
 * into a shared list, in order of arrival. Keys are gathered by a listener of their own.
 */
#include "desktop/drawing_test.hpp"
#include "platform/desktop/window_input.hpp"
#include "platform/display/shape.hpp"

#include <SDL_events.h>
#include <fmt/core.h>

namespace morvane::testing {

namespace {

using ::testing::ElementsAre;

// The content is half as wide as the window, so it lies between bars of 200 pixels, at twice its size.
class WindowInputTest : public DrawingTest {
protected:
    WindowInputTest() {
        Node& everything = root.add<Rectangle>(2000, 2000);
        everything.onTouch([this](const Touch& touch) {
            // The letters are indexed by the phase's number, so their order must follow that of
            // the enumerators.
            const char phase = "BMEC"[static_cast<int>(touch.phase)];
            heard.push_back(fmt::format("{}{} {} {}", phase, touch.id, touch.point.x, touch.point.y));
            return true;
        });
        everything.onWheel([this](float distance) {
            heard.emplace_back(distance > 0 ? "onwards" : "back");
            return true;
        });
    }

    void mouse(Uint32 type, Uint8 button, int x, int y) {
        // SDL_Event is a union whose members all start with the type, so filling in one member is
        // enough to tell which it is.
        input.handle({.button = {.type = type, .button = button, .x = x, .y = y}});
    }

    // SDL gives finger positions as fractions of the window: 0.75 down 800 pixels is 600, which at
    // twice the size is 300 in the content.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        input.handle({.tfinger = {.type = type, .fingerId = id, .x = x, .y = y}});
    }

    WindowInput input{window, {200, 400}, display.input()};
    std::vector<std::string> heard;
};

TEST_F(WindowInputTest, TheLeftButtonAndEachFingerAreTouchesInContentPoints) {
    // This press lies in the left bar, at (100 - 200) / 2 = -50, so neither it nor its release is
    // heard.
    mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100);
    mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 100);
    mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 300, 100);
    mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 300, 100);
    finger(SDL_FINGERDOWN, 1, 0.5F, 0.5F);
    finger(SDL_FINGERDOWN, 77, 0.5F, 0.75F);
    finger(SDL_FINGERMOTION, 1, 0.5F, 0.25F);
    finger(SDL_FINGERUP, 77, 0.5F, 0.75F);
    // A touch that began inside the content still ends when released over the bar, with a negative
    // x.
    mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 100);
    input.handle({.wheel = {.type = SDL_MOUSEWHEEL, .preciseY = -1}});

    EXPECT_THAT(heard, ElementsAre("B1 50 50", "B2 100 200", "B3 100 300", "M2 100 100", "E3 100 300",
                                   "E1 -50 50", "onwards"));
}

TEST_F(WindowInputTest, WithoutMultitouchOnlyTheFirstFingerCounts) {
    display.input().setMultitouch(false);
    finger(SDL_FINGERDOWN, 1, 0.5F, 0.5F);
    finger(SDL_FINGERDOWN, 2, 0.5F, 0.75F);
    finger(SDL_FINGERUP, 2, 0.5F, 0.75F);
    finger(SDL_FINGERUP, 1, 0.5F, 0.5F);
    // The finger's number stays 2 here, since 1 is the mouse's.
    EXPECT_THAT(heard, ElementsAre("B2 100 200", "E2 100 200"));
}

TEST_F(WindowInputTest, OfTheKeysOnlyBackspaceRepeats) {
    std::vector<Key> keys;
    const Handle listening = display.input().onKey([&](Key key) { return keys.push_back(key), true; });
    for (const Uint8 repeat : {0, 1}) {
        for (const SDL_Keycode code : {SDLK_RETURN, SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_a})
            input.handle({.key = {.type = SDL_KEYDOWN, .repeat = repeat, .keysym = {.sym = code}}});
    }
    // The first round gives three keys and the repeated one only Backspace; the letter gives none
    // in either.
    EXPECT_THAT(keys, ElementsAre(Key::Enter, Key::Escape, Key::Backspace, Key::Backspace));
}

} // namespace

} // namespace morvane::testing
