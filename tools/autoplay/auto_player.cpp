#include "autoplay/auto_player.hpp"

#include "balance/shopper.hpp"
#include "models/fighter.hpp"
#include "platform/display/text.hpp"
#include "playtest/playtest.hpp"
#include "playtest/visible_texts.hpp"
#include "scenes/select_ocho.hpp"
#include "views/navigator.hpp"
#include "views/tab/tab_layout.hpp"

#include <nlohmann/json.hpp>

namespace morvane {

namespace {

// In seconds.
constexpr int ShoppingPeriod = 30;
constexpr int BrowsingPeriod = 20;
constexpr int RetryPeriod = 60;
constexpr int Patience = 10 * 60;

// Clear of the buttons around it. Pigeons cross it, so some are caught.
constexpr Rect Field{130, 200, 510, 560};
constexpr Point FirstTechnique{76, 880};
constexpr float TechniquePitch = 122;
constexpr std::array<Point, 3> DynastySeals{{{270, 468}, {490, 748}, {170, 848}}};

// What moves things on, most eager first.
constexpr std::array<std::string_view, 5> Answers{"転生する", "この国に決定", "次へ", "動画を見て宝珠を獲得",
                                                  "閉じる"};

} // namespace

AutoPlayer::AutoPlayer(Playtest& game, std::uint64_t seed)
    : game_(game), fighter_(game.app().context().fighter), random_(seed) {}

void AutoPlayer::play(Seconds duration) {
    for (int i = 0; i < duration; ++i)
        playOneSecond();
}

void AutoPlayer::playOneSecond() {
    ++second_;
    App& app = game_.app();
    if (answerPrompt())
        game_.run(1000);
    else if (app.scenes().sceneName() == SelectOchoScene::name)
        chooseDynasty();
    else
        fight();
    // Or it would grow for as long as the play lasts.
    game_.execute("outbox");
}

bool AutoPlayer::answerPrompt() {
    App& app = game_.app();
    if (app.alerts().current()) {
        app.input().press(Key::Enter);
        return true;
    }
    // Chance comes first, so that a button which is covered or dead cannot hold the player for ever.
    const auto answer = [this](std::string_view text) { return press(text); };
    if (answer(random_.pick(Answers)) || std::ranges::any_of(Answers, answer))
        return true;
    if (!app.scenes().overlay())
        return false;
    if (random_.between(1, 10) == 1)
        app.scenes().hideOverlay();
    return true;
}

void AutoPlayer::chooseDynasty() {
    game_.tapAt(random_.pick(DynastySeals));
    game_.run(1000);
}

void AutoPlayer::fight() {
    if (second_ % ShoppingPeriod == 0) {
        spendLights(fighter_, Habit::Sensible);
        spendJewels(fighter_);
        spendCrystals(fighter_);
    }
    if (second_ % RetryPeriod == 0)
        press("戦闘再開");
    if (second_ % BrowsingPeriod == 0)
        browse();
    if (wantsRebirth())
        game_.app().context().navigator.showTensei();
    for (int i = 0; i < TapsPerSecond; ++i) {
        game_.tapAt({anywhere(Field.left, Field.right), anywhere(Field.top, Field.bottom)});
        game_.run(1000.0 / TapsPerSecond);
    }
}

// Where the techniques lie under an open page, the same taps land on its rows.
void AutoPlayer::browse() {
    for (std::size_t i = 0; i < fighter_.killerTechs.size(); ++i)
        game_.tapAt(FirstTechnique + Point{TechniquePitch * static_cast<float>(i), 0});
    const auto tabs = valuesOf<Tab>();
    game_.tapAt(indexTabCenter(random_.pick(tabs)));
    game_.app().input().wheel(rowButtonCenter(1), anywhere(-H, H));
}

bool AutoPlayer::wantsRebirth() {
    if (std::exchange(stage_, fighter_.stage->id) != fighter_.stage->id)
        stageReachedAt_ = second_;
    return fighter_.canTensei() && (fighter_.tenseiCount == 0 || second_ - stageReachedAt_ > Patience);
}

bool AutoPlayer::press(std::string_view text) {
    const Text* found = findVisibleText(game_.app().display(), text);
    if (found)
        game_.tapAt(found->contentBounds().center());
    return found != nullptr;
}

float AutoPlayer::anywhere(float from, float to) {
    return std::lerp(from, to, static_cast<float>(random_.unit()));
}

} // namespace morvane
