/*
 * Draws the page where jewels summon treasures and raise them. The list begins with the summon
 * row, followed by a row for each owned treasure, identified by its name. Buttons only call the
 * fighter; the page catches up when `addJingi()` or `update()` is called. `update()` refreshes
 * both totals, the note for an empty collection and the rows together.
 */
#include "views/tab/jingis.hpp"

#include "config/sheets/sheets.hpp"
#include "libraries/format.hpp"
#include "models/fighter.hpp"
#include "views/navigator.hpp"
#include "views/popups/help_page.hpp"
#include "views/tab/buy_button.hpp"
#include "views/tab/hint_icon.hpp"
#include "views/ui/effect_texts.hpp"

namespace morvane {

namespace {

constexpr float PowerBarY = 135;
constexpr float JingiListTop = 160;
constexpr float TextLeft = 100;
constexpr float EmptyNoteY = 355;

} // namespace

JingisPage::JingisPage(Group& parent, const Context& context, Fighter& fighter)
    : TabPage(parent, context, fighter), list_(add<TabList>(JingiListTop, ListBottom)),
      jewels_(addTotal("tab/jingis/total_jewels.png", {W - 100, 70})), power_(addPowerBar()),
      emptyNote_(newLabel(*this, tr("神器を所持していません"), {30}).at(CENTER_X, EmptyNoteY)) {
    add<HintIconView>(context, fighter, TutorialType::Jingi).at(HintIconPlace);
    list_.insertRow(makeRow("discovery", [this](Group& row) { drawSummonRow(row); }));
    for (Jingi* jingi : fighter.ownedJingis())
        insertRow(*jingi);
    // The totals start without their values, so this call must come after the rows are in and all
    // the labels exist.
    update();
}

// Rows are added only for unlocked treasures not yet listed, but the refresh runs in every case,
// since the totals may have changed regardless.
void JingisPage::addJingi(Jingi& jingi) {
    // A page built during the delivery lists the treasure already.
    if (!jingi.isLocked() && !list_.findIndexById(jingi.name))
        insertRow(jingi);
    update();
}

// Takes out the row alone, and does nothing if there is none. The totals and the empty note change
// at the next `update()`.
void JingisPage::deleteJingi(const Jingi& jingi) {
    if (const auto index = list_.findIndexById(jingi.name))
        list_.deleteRow(*index);
}

void JingisPage::update() {
    power_.setText("+" + formatJingiPower(fighter.sumJingiDamageBonus()));
    jewels_.setText(formatNumber(fighter.jewels));
    // The summon row is always present, so a count of one means that no treasure is listed.
    emptyNote_.isVisible = list_.numRows() == 1;
    list_.redraw();
}

void JingisPage::showTutorial() {
    if (fighter.countOwnedJingis() == 0)
        display().top().add<HelpPage>(context, fighter, TutorialType::Jingi);
}

Text& JingisPage::addPowerBar() {
    newImage(*this, "tab/jingis/jingi_bar.png").at(CENTER_X, PowerBarY);
    newLabel(*this, tr("神器力"), {22, Fill::Yellow2}).at(85, PowerBarY);
    return newLabel(*this, "", {.size = 22, .face = Face::Brush, .maxWidth = 240}).at(250, PowerBarY);
}

void JingisPage::insertRow(Jingi& jingi) {
    // The drawing function holds a reference, so the treasure must outlive its row.
    list_.insertRow(makeRow(jingi.name, [this, &jingi](Group& row) { drawJingiRow(row, jingi); }));
}

void JingisPage::drawSummonRow(Group& row) {
    // Once everything is discovered the price is left blank and the button disabled, and no cost
    // is asked for a further discovery.
    const bool isComplete = fighter.hasDiscoveredAllJingis();
    const Offer offer{.label = tr("召喚"),
                      .price =
                          isComplete ? "" : formatNumber(Jingi::getDiscoveryCost(fighter.countOwnedJingis())),
                      .isEnabled = !isComplete && fighter.canDiscoverJingi()};
    const auto summon = [this] {
        playButtonSound();
        fighter.discoverJingi();
    };
    row.add<BuyButton>(BuyKind::Summon, offer, summon).at(RowButtonPlace);
}

void JingisPage::drawJingiRow(Group& row, Jingi& jingi) {
    Image& icon = row.add<Image>(jingi_icons_image_config.frame(display(), jingi.name));
    icon.sized(90, 90).at(50, RowHeight / 2).onTap([this, &jingi] {
        context.navigator.showJingi(jingi, false);
    });

    newRowText(row, tr(jingi.name), {TextLeft, 20}, {.size = 24, .maxWidth = 230});
    newRowText(row, "Lv. " + std::to_string(jingi.level), {340, 20},
               {.size = 22, .face = Face::Brush, .maxWidth = 110});
    newRowText(row, describeEffect(context.translation, jingi, jingi.level), {TextLeft, 50},
               {.size = 18, .maxWidth = 350});
    newRowText(row, tr("神器力") + " +", {TextLeft, 75}, {18});
    newRowText(row, formatJingiPower(jingi.getDamageBonus()), {180, 75}, {.size = 18, .face = Face::Brush});
    addLevelUpButton(row, jingi);
}

void JingisPage::addLevelUpButton(Group& row, Jingi& jingi) {
    // Starts as the offer for a treasure at its highest level, which has no cost. If a cost exists
    // the whole offer is replaced, which also returns the price to its default brush face.
    Offer offer{.price = "Lv.MAX", .isEnabled = false, .priceFace = Face::Default};
    if (const auto cost = jingi.getLevelUpCost())
        offer = {
            .label = tr("強化"), .price = formatNumber(*cost), .isEnabled = fighter.canLevelUpJingi(jingi)};
    const auto raise = [this, &jingi] {
        playButtonSound();
        fighter.levelUpJingi(jingi);
    };
    row.add<BuyButton>(BuyKind::JingiLevelUp, offer, raise).at(RowButtonPlace);
}

} // namespace morvane
