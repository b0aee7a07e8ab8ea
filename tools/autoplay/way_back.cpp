#include "autoplay/way_back.hpp"

#include "playtest/playtest.hpp"
#include "playtest/visible_texts.hpp"
#include "scenes/game.hpp"
#include "scenes/select_ocho.hpp"
#include "views/ui/popup.hpp"

namespace morvane {

namespace {

constexpr Milliseconds StepTime = 500;
constexpr float CloseMarkInset = 50;
constexpr Point FirstSeal{270, 468};
// Where a tap moves the ruler's words on.
constexpr Point UnderDialogue{320, 900};

constexpr std::string_view ChooseDynasty = "この国に決定";
// What a player taps to get out of whatever covers the field, most likely first.
constexpr std::array<std::string_view, 9> WaysOut{"遠慮する", "閉じる", "戻る",     "キャンセル", "いいえ",
                                                  "次へ",     "OK",     "スキップ", ChooseDynasty};

// The frontmost that is showing; null if none is.
const Popup* findFrontPopup(Display& display) {
    const Popup* front = nullptr;
    display.visit([&](Node& node) {
        if (const auto* popup = dynamic_cast<const Popup*>(&node); popup && popup->isShowing())
            front = popup;
    });
    return front;
}

} // namespace

// Some popups, such as the request for a review, are not overlays but lie on the battle screen itself.
bool WayBack::isOnBattleScreen(App& app) {
    if (app.scenes().sceneName() != GameScene::name || app.scenes().overlay() || app.alerts().current())
        return false;
    return findFrontPopup(app.display()) == nullptr;
}

bool WayBack::follow(int mostSteps) {
    step_ = 0;
    for (int step = 0; step < mostSteps; ++step) {
        if (!takeStep())
            return true;
        game_.run(StepTime);
    }
    return isOnBattleScreen(game_.app());
}

// The buttons and the close mark take turns, since a button may lie under a popup. When neither is there,
// Escape and a tap below the middle take turns.
bool WayBack::takeStep() {
    App& app = game_.app();
    if (isOnBattleScreen(app))
        return false;
    const int step = step_++;
    if (app.alerts().current()) {
        app.input().press(Key::Escape);
        return true;
    }
    if (app.scenes().sceneName() == SelectOchoScene::name) {
        if (!press(ChooseDynasty))
            game_.tapAt(FirstSeal);
        return true;
    }
    if (step % 2 == 0 ? pressWayOut() || tapCloseMark() : tapCloseMark() || pressWayOut())
        return true;
    if (step % 4 < 2)
        app.input().press(Key::Escape);
    else
        game_.tapAt(UnderDialogue);
    return true;
}

bool WayBack::press(std::string_view text) {
    const Text* found = findReachableText(game_.app().display(), game_.app().input(), text);
    if (found)
        game_.tapAt(found->contentBounds().center());
    return found != nullptr;
}

bool WayBack::canPress(std::string_view text) {
    return findReachableText(game_.app().display(), game_.app().input(), text) != nullptr;
}

bool WayBack::pressWayOut() {
    return std::ranges::any_of(WaysOut, [this](std::string_view wayOut) { return press(wayOut); });
}

// The mark drawn in the top right corner of the frontmost popup's picture.
bool WayBack::tapCloseMark() {
    const Popup* front = findFrontPopup(game_.app().display());
    if (!front)
        return false;
    const Rect picture = static_cast<const Group&>(front->child(1)).child(0).contentBounds();
    game_.tapAt({picture.right - CloseMarkInset, picture.top + CloseMarkInset});
    return true;
}

} // namespace morvane
