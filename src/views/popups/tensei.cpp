/*
 * Offers a rebirth with its reward, and on confirmation hands over to the transition that carries
 * it out. The reward is worked out once, in the constructor, so the number shown is the number
 * passed on.
 */
#include "views/popups/tensei.hpp"

#include "libraries/format.hpp"
#include "models/fighter.hpp"
#include "views/popups/rebirth_transition.hpp"

namespace morvane {

namespace {

constexpr const char* Question = "転生して最初からゲームを進めますか？光や武将はリセットされますが、"
                                 "強力なアイテムを取得できる英傑結晶が手に入ります";

} // namespace

TenseiPopup::TenseiPopup(Group& parent, const Context& context)
    : Popup(parent, context, "houju_popup.jpg"), jewels_(context.fighter.calcJewels()) {
    newLabel(card, tr("転生"), {40, Fill::Yellow2}).at(0, -372);
    newImage(card, "tutorial/tensei.jpg").at(0, -168);
    newLabel(card, tr(Question), {.size = 25, .width = 450}).at(0, 70);
    addRewardLine();
    addConfirmButton({0, 268}, "転生する", [this] { confirm(); });
    addCloseButton({0, 365}, Trigger::Began);
    popIn();
}

// The caption ends at -40 and the number starts at 30, so either can grow outwards without running
// into the jewel between them.
void TenseiPopup::addRewardLine() {
    Group& line = card.add<Group>().at(0, 180);
    line.anchorChildren = true;
    newLabel(line, tr("転生報酬"), {32, Fill::Yellow2}).anchored(1, 0.5F).at(-40, 0);
    newImage(line, "tab/jingis/jewel.png");
    newLabel(line, formatNumber(jewels_), {.size = 38, .face = Face::Brush}).anchored(0, 0.5F).at(30, 0);
}

// The transition is added to the display's top layer and not to this popup, so removing the popup
// does not take it along.
void TenseiPopup::confirm() {
    play("lvup.mp3");
    display().top().add<RebirthTransition>(context, jewels_, RebirthTransition::Style::Ceremony);
    remove();
}

} // namespace morvane
