/*
 * Builds a general's card in one pass through the constructor: portrait, profile, story,
 * encyclopedia mark, next damage doubling and skills, with popIn called last, once the card is
 * filled. The texts are worked out from the Busho at that moment, so a later change of level does
 * not reach them. The Busho reference lives on in the tap handler of the mark, so the general must
 * outlive the popup.
 */
#include "views/popups/popup_busho.hpp"

#include "config/sheets/sheets.hpp"
#include "libraries/display/touch.hpp"
#include "libraries/format.hpp"
#include "models/busho.hpp"
#include "platform/display/widgets/table_view.hpp"
#include "views/navigator.hpp"

namespace morvane {

namespace {

constexpr Color LockedTint = Color::bytes(125, 125, 125);

std::string describeAmount(const SkillEffect& effect) {
    return (effect.operation == Operation::Add ? "+" : "×") + plainNumber(effect.value);
}

} // namespace

BushoPopup::BushoPopup(Group& parent, const Context& context, Busho& busho, double maxLights)
    : CharacterPopup(parent, context) {
    // With maxLights at 50 the limit is 500: a general costing 499 shows the real face, one
    // costing 500 does not.
    const std::string face = busho.unlockCost < maxLights * 10 ? busho.name : "武将未解放";
    placePortrait(card.add<Image>(busho_icon_image_config.frame(display(), face)));
    addProfile(155, busho.name, busho.level, busho.ocho,
               {tr("攻撃力") + ": " + formatNumber(busho.calcDamage())});
    addStory("　" + tr(busho.introduction));
    addZukanMark(busho);
    addNextDoubling("レベル%dで武将攻撃力を2倍", busho.getNextDamageBoost().level);
    addSkills(busho);
    popIn();
}

// The mark is drawn for a locked general too, but only an unlocked one gets the area that answers
// a tap.
void BushoPopup::addZukanMark(Busho& busho) {
    newImage(card, "busho_zukan_icon.png").at(245, -330);
    if (!busho.isLocked())
        newHitArea(card, 80, 80).at(cornerInset(50).x, 230 - CENTER_Y).onTap([this, &busho] {
            context.navigator.showZukan(&busho);
        });
}

void BushoPopup::addSkills(const Busho& busho) {
    auto& list = card.add<TableView>(Rect::at({-W / 2, 15}, {W, 430}));
    // Each row keeps its own copy of the skill, because the table calls the handler when it
    // renders the row, not here.
    for (const Skill& skill : busho.skills)
        list.insertRow({.height = 110, .onRowRender = [this, skill](Group& row) { drawSkill(row, skill); }});
}

void BushoPopup::drawSkill(Group& row, const Skill& skill) const {
    row.add<Image>(busho_skills_config.frame(display(), skill.effect.name))
        .at(80, 55)
        .scaled(0.8F)
        .tinted(skill.isLocked ? LockedTint : White);
    const std::string name = tr(skill.isLocked ? "？？？" : skill.effect.name);
    const std::string detail =
        skill.isLocked ? formatText(tr("Lv. %dで解放"), skill.unlockLevel) : describeAmount(skill.effect);
    newLabel(row, name, {.size = 26, .maxWidth = 450}).anchored(0, 0.5F).at(140, 35);
    newLabel(row, detail, {25}).anchored(0, 0.5F).at(140, 70);
}

} // namespace morvane
