#include "autoplay/auto_player.hpp"

#include "balance/shopper.hpp"
#include "models/fighter.hpp"
#include "platform/display/text.hpp"
#include "playtest/playtest.hpp"
#include "scenes/select_ocho.hpp"
#include "views/battlefield/battle.hpp"
#include "views/navigator.hpp"
#include "views/tab/tab_layout.hpp"
#include "views/ui/popup.hpp"

#include <nlohmann/json.hpp>

namespace morvane {

namespace {

// In seconds.
constexpr int ShoppingPeriod = 30;
constexpr int BrowsingPeriod = 20;
// A boss that looks out of reach is tried again now and then all the same.
constexpr int RetryPeriod = 3 * 60;
constexpr int Patience = 10 * 60;

// Clear of the buttons around it. Pigeons cross it, so some are caught.
constexpr Rect Field{130, 200, 510, 560};
constexpr Point FirstTechnique{76, 880};
constexpr float TechniquePitch = 122;
constexpr std::array<Point, 3> DynastySeals{{{270, 468}, {490, 748}, {170, 848}}};

// What moves things on, most eager first. Now and then the player takes the way back instead.
constexpr std::array<std::string_view, 4> Answers{"転生する", "この国に決定", "次へ", "動画を見て宝珠を獲得"};

bool isInPopup(const Node& node, const Node& battle) {
    for (const Node* inside = &node; inside && inside != &battle; inside = inside->parent()) {
        if (dynamic_cast<const Popup*>(inside))
            return true;
    }
    return false;
}

} // namespace

AutoPlayer::AutoPlayer(Playtest& game, std::uint64_t seed)
    : game_(game), fighter_(game.app().context().fighter), random_(seed), wayBack_(game) {}

void AutoPlayer::play(Seconds duration) {
    for (int i = 0; i < duration; ++i)
        playOneSecond();
}

// Whatever covers the field, the taps go on wherever they can reach it, as the balance tool's player's do.
void AutoPlayer::playOneSecond() {
    ++second_;
    App& app = game_.app();
    if (second_ % ShoppingPeriod == 0) {
        spendLights(fighter_, Habit::Sensible);
        spendJewels(fighter_);
        spendCrystals(fighter_);
    }
    if (app.scenes().sceneName() == SelectOchoScene::name)
        chooseDynasty();
    else if (!answerPrompt() && !wayBack_.takeStep())
        fight();
    tapField();
    // Or it would grow for as long as the play lasts.
    game_.execute("outbox");
}

bool AutoPlayer::answerPrompt() {
    App& app = game_.app();
    if (app.alerts().current()) {
        app.input().press(Key::Enter);
        return true;
    }
    // Chance comes first, so that a button which is dead cannot hold the player for ever.
    const auto roll = static_cast<std::size_t>(random_.between(0, static_cast<int>(Answers.size())));
    if (roll == Answers.size())
        return false;
    const auto answer = [this](std::string_view text) { return wayBack_.press(text); };
    return answer(Answers[roll]) || std::ranges::any_of(Answers, answer);
}

void AutoPlayer::chooseDynasty() {
    game_.tapAt(random_.pick(DynastySeals));
}

void AutoPlayer::fight() {
    if (isBossWorthRetrying())
        wayBack_.press("戦闘再開");
    if (second_ % BrowsingPeriod == 0)
        browse();
    if (wantsRebirth())
        game_.app().context().navigator.showTensei();
}

void AutoPlayer::tapField() {
    for (int i = 0; i < TapsPerSecond; ++i) {
        const Point point{anywhere(Field.left, Field.right), anywhere(Field.top, Field.bottom)};
        if (canReachField(point))
            game_.tapAt(point);
        game_.run(1000.0 / TapsPerSecond);
    }
}

// A tap there reaches the battle, or something on it such as a pigeon, and no popup that lies on it.
bool AutoPlayer::canReachField(Point point) {
    const BattleView* battle = game_.app().context().navigator.battleView();
    const Node* target = game_.app().input().findTarget(point);
    return battle && target && target->isWithin(*battle) && !isInPopup(*target, *battle);
}

// Where the techniques lie under an open page, the same taps land on its rows.
void AutoPlayer::browse() {
    for (std::size_t i = 0; i < fighter_.killerTechs.size(); ++i)
        game_.tapAt(FirstTechnique + Point{TechniquePitch * static_cast<float>(i), 0});
    const auto tabs = valuesOf<Tab>();
    game_.tapAt(indexTabCenter(random_.pick(tabs)));
    game_.app().input().wheel(rowButtonCenter(1), anywhere(-H, H));
}

// As soon as the boss that got away looks beatable, as the balance tool's player does.
bool AutoPlayer::isBossWorthRetrying() const {
    return second_ % RetryPeriod == 0 || estimateDps(fighter_) * Enemy::bossTimeMax > fighter_.stage->bossHp;
}

bool AutoPlayer::wantsRebirth() {
    if (std::exchange(stage_, fighter_.stage->id) != fighter_.stage->id)
        stageReachedAt_ = second_;
    return fighter_.canTensei() && (fighter_.tenseiCount == 0 || second_ - stageReachedAt_ > Patience);
}

float AutoPlayer::anywhere(float from, float to) {
    return std::lerp(from, to, static_cast<float>(random_.unit()));
}

} // namespace morvane
