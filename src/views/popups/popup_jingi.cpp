/*
 * Shows a sacred treasure with its figures at the current level and, below them, those of the next
 * level or a mark that there is none. The isAutoDestroy flag then picks the ending: a burst of
 * light and fading captions, or the offer to dismantle, which asks first and then has the fighter
 * salvage the treasure. The treasure is held by reference, so it must exist as long as the popup
 * can use it.
 */
#include "views/popups/popup_jingi.hpp"

#include "config/sheets/sheets.hpp"
#include "libraries/anim/anim.hpp"
#include "libraries/format.hpp"
#include "models/fighter.hpp"
#include "views/ui/effect_texts.hpp"

namespace morvane {

namespace {

constexpr int BurstRarity = 3;
constexpr float FiguresLeft = 100;

} // namespace

JingiPopup::JingiPopup(Group& parent, const Context& context, Jingi& jingi, bool isAutoDestroy)
    : PossessionPopup(parent, context, "jingi_popup.jpg"), jingi_(jingi) {
    artwork.add<Image>(jingi_icons_image_config.frame(display(), jingi.name))
        .at(onCard(185, 360))
        .scaled(0.9F);
    addName(225 - CENTER_Y, jingi.name, 32);
    addCaption(onCard(CENTER_X, 360), "Lv. " + std::to_string(jingi.level),
               {.size = 40, .fill = Fill::Yellow1, .maxWidth = 240});
    addFigures(460, "効果", 22, jingi.level);
    if (jingi.isMaxLevel())
        addCaption(onCard(FiguresLeft, 620), "Lv.MAX", {32, Fill::Silver2});
    else
        addFigures(590, "次のレベル", 24, jingi.level + 1);

    if (isAutoDestroy) {
        // The burst is created after the other contents of the card, so it has to be sent behind
        // them.
        newEffectBg(card, BurstRarity).toBack();
        fadeCaptionsLater();
    } else {
        addDismantling();
    }
    popIn();
}

// Writes three rows 30 apart: with top at 460 the heading is at 460, the effect at 490 and the
// power at 520. A level without a damage bonus is shown with a power of 0.
void JingiPopup::addFigures(float top, std::string_view heading, float headingSize, int level) {
    const Lettering line{.size = 22, .maxWidth = 440};
    const std::string power = formatJingiPower(jingi_.getDamageBonusByLevel(level).value_or(0));
    addCaption(onCard(FiguresLeft, top), tr(heading), {headingSize});
    addCaption(onCard(FiguresLeft, top + 30), describeEffect(context.translation, jingi_, level), line);
    addCaption(onCard(FiguresLeft, top + 60), tr("神器力") + " +" + power, line);
}

void JingiPopup::addDismantling() {
    const std::string jewels = formatNumber(jingi_.getJewelsFromSalvage());
    // The cost depends on how many treasures the fighter owns, not on this one. It is worked out
    // once at opening, and the same text serves the label and the question.
    const std::string crystals = formatNumber(Jingi::getSalvageCost(context.fighter.countOwnedJingis()));
    newLabel(card, tr("解体して英傑結晶をGET!!"), {38, Fill::Yellow1}).at(onCard(CENTER_X, 740));
    newLabel(card, formatText(tr("GETできる英傑結晶：%s"), jewels), {24}).at(onCard(CENTER_X, 800));
    newLabel(card, formatText(tr("解体に必要な英傑石：%s"), crystals), {24}).at(onCard(CENTER_X, 830));

    const std::string question =
        formatText(tr("%s個の英傑結晶を獲得するために、英傑石%s個を消費し解体しますか？"), jewels, crystals);
    const ButtonLook look{"btn/wide_red_btn.png", {30, Fill::Yellow2}, {0, -10}};
    card.add<Button>(look, tr("解体する")).at(0, frame.height() / 2 - 70).onPress([this, question] {
        askToPart(question, {tr("解体"), tr("いいえ")}, [this] { context.fighter.salvageJingi(jingi_); });
    });
}

} // namespace morvane
