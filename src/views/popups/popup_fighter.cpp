/*
 * Fills the shared character card for the hero: portrait, profile, story, the level of the next
 * damage doubling and a picture, then pops it in. The figures are read once from the context's
 * Fighter.
 */
#include "views/popups/popup_fighter.hpp"

#include "models/fighter.hpp"

namespace morvane {

namespace {

// The whole story is one string and goes to tr as it stands, so an edit here also changes the text
// that is looked up.
constexpr const char* Backstory =
    "  遥かな昔、大地は古の皇帝が率いる闇の軍勢に支配されていた。\n"
    "日は陰り、人々はただ息をひそめて生きるほかなかった。\n"
    "やがて英傑たちが立ち上がり、長い戦いの果てに皇帝を闇もろとも封印する。\n"
    "光を取り戻した大地には魏・呉・蜀の三王朝が興り、武将たちが武と知を競った。\n"
    "しかしある夜、封印は音を立てて砕け散る。\n"
    "よみがえった闇の軍勢は、またたく間に三国を呑みこんだ。\n"
    "武将たちは勇敢に戦い、そして一人残らず倒れた。\n"
    "その魂は無数の光となり、今も戦場をさまよっている。\n"
    "\n"
    "  誰もが望みを捨てたころ、荒れ果てた村のはずれで、一人の少年がまばゆく輝く宝珠を"
    "見つけた。\n"
    "「光を集め、我らを解き放て」最後の希望を託された少年は、剣を取り、闇へと歩き出す。";

} // namespace

FighterPopup::FighterPopup(Group& parent, const Context& context) : CharacterPopup(parent, context) {
    const Fighter& fighter = context.fighter;
    placePortrait(newImage(card, "tab/levelup/fighter_icon.png"));
    addProfile(170, "主人公", fighter.level, fighter.ocho);
    addStory(tr(Backstory));
    addNextDoubling("レベル%dで主人公攻撃力を2倍", fighter.getNextDamageBoost().level);
    // Where a general's skills are listed.
    newImage(card, "prologue/6.jpg").at(0, 230).scaled(0.9F);
    popIn();
}

} // namespace morvane
