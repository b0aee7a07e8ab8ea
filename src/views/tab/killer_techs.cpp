/*
 * Draws the page of techniques, with the rebirth row at the end. Each technique's row is rebuilt
 * from the model at every redraw, with its level, cost, effect and an offer for the next level.
 * Ticking repeats the redraw, so buttons follow the fighter's means. The rebirth button leads to
 * another screen through the navigator, and only when the fighter qualifies.
 */
#include "views/tab/killer_techs.hpp"

#include "config/sheets/sheets.hpp"
#include "libraries/display/touch.hpp"
#include "libraries/format.hpp"
#include "models/fighter.hpp"
#include "views/navigator.hpp"
#include "views/tab/buy_button.hpp"
#include "views/tab/hint_icon.hpp"

namespace morvane {

namespace {

constexpr Point IconPlace{60, RowHeight / 2};
constexpr float TextLeft = 120;
constexpr float TextRight = 444;
constexpr Point TitlePlace{TextLeft, 22};
constexpr Lettering Title{.size = 26, .maxWidth = 170};
constexpr Lettering Prose{.size = 18, .width = 330};
constexpr Color UnavailableTint = Color::gray(0.7F);

// Uses the numeric id, which cannot clash with the "tensei" row.
std::string rowIdOf(const KillerTech& killerTech) {
    return std::to_string(static_cast<int>(killerTech.id));
}

} // namespace

KillerTechsPage::KillerTechsPage(Group& parent, const Context& context, Fighter& fighter)
    : TabPage(parent, context, fighter), list(add<TabList>(ListTop, ListBottom)) {
    add<HintIconView>(context, fighter, TutorialType::KillerTech).at(HintIconPlace);
    // By reference, because each row's drawing function goes on using the technique after the loop
    // has ended.
    for (KillerTech& killerTech : fighter.killerTechs) {
        list.insertRow(makeRow(rowIdOf(killerTech),
                               [this, &killerTech](Group& row) { drawKillerTechRow(row, killerTech); }));
    }
    list.insertRow(makeRow("tensei", [this](Group& row) { drawTenseiRow(row); }));
}

void KillerTechsPage::startUpdating() {
    // Redraws at once when ticking starts, so the rows do not show old figures until the first
    // tick.
    if (startTicking([this] { update(); }))
        update();
}

std::string KillerTechsPage::findPrice(const KillerTech& killerTech) const {
    return list.findPriceById(rowIdOf(killerTech));
}

void KillerTechsPage::drawKillerTechRow(Group& row, KillerTech& killerTech) {
    row.add<Image>(killer_tech_button_config.frame(display(), killerTech.name)).at(IconPlace);
    newRowText(row, tr(killerTech.name), TitlePlace, Title);
    newRowText(row, describeLevel(killerTech), {TextLeft, 50},
               {.size = 20, .fill = Fill::Yellow2, .face = Face::Brush, .maxWidth = 170});
    newLabel(row, tr("消費MP: ") + plainNumber(killerTech.getCostMp()), {.size = 18, .fill = Fill::Silver2})
        .at(TextRight, 50)
        .anchored(1, 0.5F);
    newRowText(row, describeEffect(killerTech), {TextLeft, 78}, {.size = 18, .maxWidth = Prose.width});

    const Offer offer = offerLevel(killerTech);
    const auto buy = [this, &killerTech] {
        playButtonSound();
        fighter.levelUpKillerTech(killerTech);
    };
    row.add<BuyButton>(BuyKind::LevelUp, offer, buy).at(RowButtonPlace);
    // The badge marks a technique that can be learnt now; an affordable improvement of a learnt
    // one gets none.
    if (offer.isEnabled && killerTech.isLocked())
        addRowBadge(row);
}

void KillerTechsPage::drawTenseiRow(Group& row) {
    newImage(row, "tab/killer_tech/tensei_icon.png").at(IconPlace);
    const Text& title = newRowText(row, tr("転生"), TitlePlace + Point{0, 3}, Title);
    // Placed from the measured title, so it follows translations of different widths: a right edge
    // at 180 puts the icon at 214.
    row.add<HintIconView>(context, fighter, TutorialType::Tensei)
        .at(title.boundsInParent().right + 34, title.y);
    newRowText(row, tr("主人公レベル500、到達ステージ75以上で転生可能"), {TextLeft, 71}, Prose);

    const bool canTensei = fighter.canTensei();
    const ButtonLook look{
        "tab/killer_tech/tensei_button.png", {34, canTensei ? Fill::Yellow2 : Fill::Plain}, {0, -3}};
    Button& button = row.add<Button>(look, tr("転生")).at(RowButtonPlace);
    // Leaving here means no action is bound, so the tinted button does not open the rebirth
    // screen.
    if (!canTensei) {
        button.tint = UnavailableTint;
        return;
    }
    addBound(button, [this] {
        playButtonSound();
        context.navigator.showTensei();
    });
}

// The hero's level is checked first. With a required level of 50, a hero at 49 sees the
// requirement; from 50 on the row says that the technique is not unlocked, and once learnt it
// shows its level.
std::string KillerTechsPage::describeLevel(const KillerTech& killerTech) const {
    if (fighter.level < killerTech.unlockLevel)
        return formatText(tr("必要Lv: %d"), killerTech.unlockLevel);
    return killerTech.isLocked() ? tr("未解放") : "Lv." + std::to_string(killerTech.level);
}

// The arguments must match the placeholders in the description, in every translation: one value
// for the two techniques named here, and the duration followed by the value for the rest.
std::string KillerTechsPage::describeEffect(const KillerTech& killerTech) const {
    const std::string format = tr(killerTech.description);
    const bool actsOnce = killerTech.id == KillerTechId::Chikara || killerTech.id == KillerTechId::Iyashi;
    return actsOnce ? formatText(format, killerTech.getEffectValue())
                    : formatText(format, killerTech.getEffectDuration(), killerTech.getEffectValue());
}

Offer KillerTechsPage::offerLevel(const KillerTech& killerTech) const {
    // Handled first, so that neither a price nor an effect is asked for beyond the highest level.
    if (killerTech.isMaxLevel())
        return {.price = "Lv.MAX", .isEnabled = false, .priceFace = Face::Default, .hasCurrency = false};
    const double value = killerTech.getEffectValue();
    // A locked technique gains its whole effect; a learnt one gains the difference to the next
    // level. An effect of 20 that becomes 25 is a gain of 5.
    const double gain =
        killerTech.isLocked() ? value : killerTech.getEffectValueForLevel(killerTech.level + 1) - value;
    return {.label = tr(killerTech.isLocked() ? "解放" : "強化"),
            .price = formatNumber(killerTech.getLevelUpCost()),
            .gain = "+" + plainNumber(gain),
            .isEnabled = fighter.canLevelUpKillerTech(killerTech)};
}

} // namespace morvane
