/*
 * Lays out a panel of commands that act straight on the context's Fighter. A number row pairs a
 * text field with a button: the press parses the field, and only a finite number goes on to one of
 * the free functions above the class, which makes its own range check before it changes anything.
 * The remaining buttons run fixed actions that need no input.
 */
#include "views/popups/popup_cheat.hpp"

#include "libraries/anim/anim.hpp"
#include "libraries/display/touch.hpp"
#include "libraries/format.hpp"
#include "models/amounts.hpp"
#include "models/fighter.hpp"
#include "platform/display/scene_manager.hpp"
#include "platform/display/widgets/text_field.hpp"
#include "views/navigator.hpp"
#include "views/popups/rebirth_transition.hpp"
#include "views/ui/label.hpp"

#include <charconv>

namespace morvane {

namespace {

constexpr Size Panel{W / 1.5F, H / 1.5F};
constexpr float ControlHeight = 50;
constexpr Color Gold = Color::bytes(255, 215, 0);
constexpr Color Red{1, 0.25F, 0.2F};

Rect controlBox(float left, float top, float width) {
    return Rect::at({left, top}, {width, ControlHeight});
}

// Accepts a number with spaces around it and nothing else: " 12 " gives 12, while "12a" stops
// before the end and is refused. For blank text the first search finds nothing, npos + 1 wraps to
// 0 and the whole string is erased, so the parse fails. The finite test is needed because
// from_chars also reads "inf" and "nan".
std::optional<double> readNumber(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1).erase(0, text.find_first_not_of(' '));
    double number = 0;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, number);
    if (error != std::errc() || end != last || !std::isfinite(number))
        return std::nullopt;
    return number;
}

void giveJewels(Fighter& fighter, double amount) {
    if (std::isfinite(fighter.jewels + amount))
        fighter.obtainJewels(amount);
}

// The field holds the power of ten, so 3 gives 1000 lights. An exponent such as 400 overflows to
// infinity and gives nothing, as does an amount that would push the total past what a double can
// hold.
void giveLights(Fighter& fighter, double exponent) {
    if (const double amount = std::pow(10, exponent); std::isfinite(fighter.lights + amount))
        fighter.obtainLights(amount);
}

void giveCrystals(Fighter& fighter, double amount) {
    if (std::isfinite(fighter.crystals + amount))
        fighter.findCrystals(amount);
}

void jumpToStage(Fighter& fighter, double number) {
    // The range is tested before the cast, since converting a double that does not fit an int is
    // undefined. Fractions are cut off: 2.9 leads to stage 2.
    if (number < 1 || number > LargestCount)
        return;
    const int id = static_cast<int>(number);
    // A trial stage is built only to read its boss's hit points; the fighter's own stage is
    // untouched until this test has passed.
    if (BattleStage(id, nullptr, fighter.services).bossHp >= LargestAmount)
        return;
    fighter.stage->enemy->stopCountDown();
    // The id is set one short and goToNextStage makes the move: for stage 50 it is set to 49.
    fighter.stage->id = id - 1;
    fighter.goToNextStage();
}

// The list is emptied before it is refilled, so a story that was already open is not listed twice.
void openAllStories(Fighter& fighter) {
    fighter.openIkusabaIds.clear();
    for (const Ikusaba& ikusaba : fighter.ikusabas.findAll())
        fighter.openIkusabaIds.push_back(ikusaba.ikusabaId);
}

} // namespace

CheatPopup::CheatPopup(Group& parent, const Context& context) : View(parent, context) {
    at(CENTER_X, CENTER_Y);
    newCover(*this, Black, 0.8F);
    add<Rectangle>(Panel.width, Panel.height, Color::gray(0.5F));
    Fighter& fighter = context.fighter;

    addButton(controlBox(-50, 300, 100), "閉じる", Red, [&context] { context.scenes.hideOverlay(); });
    newLabel(*this, "現在の敵が落とす光: " + formatNumber(fighter.stage->enemy->lights),
             {.size = 28, .maxWidth = Panel.width - 20})
        .at(0, -350);
    addButton(controlBox(-100, -280 - ControlHeight / 2, 200), "転生", Gold, [this, &context] {
        // The jewels are calculated at the press, not when the menu opens, so lights added from
        // this menu in between can count.
        display().top().add<RebirthTransition>(context, context.fighter.calcJewels(),
                                               RebirthTransition::Style::Plain);
    });
    addNumberRow(-200, "指定数の英傑結晶を取得", giveJewels);
    addNumberRow(-100, "10のN乗の光を取得", giveLights);
    addNumberRow(0, "英傑石を取得", giveCrystals);
    addNumberRow(100, "指定ステージへ移動", jumpToStage);
    addButton(controlBox(-180, 200, 150), "シナリオ全解放", Gold, [&fighter] { openAllStories(fighter); });
    addButton(controlBox(20, 200, 150), "武将全解放", Gold, [this] { unlockAllBushos(); });
}

// The box is given by its left top corner, while the group is placed by its centre, so that the
// rectangle and text inside need no offsets.
void CheatPopup::addButton(const Rect& box, std::string label, Color color, Callback action) {
    Group& button = add<Group>().at(box.center());
    button.add<Rectangle>(box.width(), box.height(), color).rounded(8).stroked(Color::gray(0.2F), 4);
    button.add<Text>(std::move(label),
                     TextStyle{.fontSize = 22, .maxWidth = box.width() - 16, .color = Black});
    addMultiTapListener(button, [action = std::move(action)](const Touch&) { action(); });
}

void CheatPopup::addNumberRow(float top, std::string label, std::function<void(Fighter&, double)> command) {
    const auto& field = add<TextField>(controlBox(-150, top, 100));
    // The field is captured by reference and read at each press, so the command gets what is typed
    // at that time.
    addButton(controlBox(0, top, 200), std::move(label), Gold, [this, &field, command = std::move(command)] {
        if (const auto number = readNumber(field.text()))
            command(context.fighter, *number);
    });
}

void CheatPopup::unlockAllBushos() {
    for (Busho& busho : context.fighter.bushos) {
        busho.level = 1;
        busho.isCollected = true;
    }
    context.navigator.gotoGame();
}

} // namespace morvane
