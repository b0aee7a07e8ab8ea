/*
 * Draws the page where lights buy levels, unlocks and skills for the hero and the generals. Each
 * row is registered with an id and a drawing function, and a redraw runs these functions again, so
 * prices and gains come fresh from the models. Drawing the hero's row also records the highest
 * amount of lights seen, which decides which generals get a row. Ticking repeats both steps, first
 * adding generals and then redrawing. The multiplier control redraws the page as well, since it
 * changes how many levels one press buys.
 */
#include "views/tab/characters.hpp"

#include "config/sheets/sheets.hpp"
#include "libraries/format.hpp"
#include "models/fighter.hpp"
#include "models/setting.hpp"
#include "platform/display/shape.hpp"
#include "views/navigator.hpp"
#include "views/tab/buy_button.hpp"
#include "views/tab/hint_icon.hpp"
#include "views/tab/level_magnification.hpp"

namespace morvane {

namespace {

constexpr Point IconPlace{54, RowHeight / 2};
constexpr float IconScale = 0.7F;
constexpr float FighterLineY = 93;
constexpr const char* FighterRowId = "fighter";

// The prefix keeps these ids apart from the hero's: the general with id 3 has the row "busho-3".
std::string rowIdOf(const Busho& busho) {
    return "busho-" + std::to_string(busho.id);
}

// Generals who cost less than this are listed.
double calcReach(double maxLights) {
    // A peak of 50 lights gives a limit of 5000; from 1e+20 upwards the factor is 1000. A peak of
    // zero lists nobody, because the cost must be strictly below the limit.
    return maxLights * (maxLights < 1e+20 ? 100 : 1000);
}

} // namespace

CharactersPage::CharactersPage(Group& parent, const Context& context, Fighter& fighter)
    : TabPage(parent, context, fighter), list(add<TabList>(ListTop, ListBottom)),
      levelMagnification_(add<LevelMagnificationView>(context, [this] { update(); })) {
    levelMagnification_.at(535, 84);
    add<HintIconView>(context, fighter, TutorialType::KillerTech).at(HintIconPlace);
    // The hero's row goes in before the generals are considered, because only drawing it raises
    // `maxLights_`.
    list.insertRow(makeRow(
        FighterRowId, [this](Group& row) { drawFighterRow(row); }, true));
    addBushosInReach();
}

// While `canReload` is false the rows keep their last drawing. Rows can still be inserted in that
// time, as `addBushosInReach()` does not look at the flag.
void CharactersPage::update() {
    if (canReload)
        list.redraw();
}

void CharactersPage::startUpdating() {
    const auto refresh = [this] {
        addBushosInReach();
        update();
    };
    // When `startTicking()` reports false, the immediate refresh below is left out too.
    if (!startTicking(refresh))
        return;
    update();
    // The hero's row has just seen the lights, so the generals within their reach need not wait a tick.
    addBushosInReach();
}

void CharactersPage::closeLevelMagnification() {
    levelMagnification_.close();
}

std::string CharactersPage::findFighterPrice() const {
    return list.findPriceById(FighterRowId);
}

std::string CharactersPage::findPrice(const Busho& busho) const {
    return list.findPriceById(rowIdOf(busho));
}

// Can be called repeatedly: it adds what is missing and removes nothing. Because the limit follows
// the peak and not the present lights, spending does not push a general out of reach.
void CharactersPage::addBushosInReach() {
    // Taken by reference because the row's drawing function keeps that reference; the generals
    // must stay where they are in memory for as long as the rows exist.
    for (Busho& busho : fighter.bushos) {
        const bool isInReach = busho.unlockCost < calcReach(maxLights_);
        std::string id = rowIdOf(busho);
        if (isInReach && busho.canUnlock(fighter.ocho) && !list.findIndexById(id))
            list.insertRow(makeRow(std::move(id), [this, &busho](Group& row) { drawBushoRow(row, busho); }));
    }
}

void CharactersPage::drawFighterRow(Group& row) {
    // The hero's row is pinned, and so is drawn at every redraw.
    maxLights_ = std::max(maxLights_, fighter.lights);

    newImage(row, "tab/characters/fighter_background.jpg").at(0, RowHeight).anchored(0, 1).scaled(1, 1.1F);
    row.add<Line>(Point{0, FighterLineY}, Point{W, FighterLineY}, 1, Color::gray(1, 0.5F));
    newImage(row, "tab/levelup/fighter_icon.png").at(IconPlace).scaled(IconScale).onTap([this] {
        context.navigator.showFighter();
    });
    const double attack = fighter.calcSlashDamage();
    addFigures(row, fighter.name, fighter.level, fighter.ocho, attack);

    const LevelUpQuote quote = fighter.getMaxLevelUpTimesAndCost(context.setting.levelMagnification);
    // A quote of no levels is raised to one, so the button still shows the price and gain of the
    // next level when it cannot be paid for. At level 10 the gain is then the damage at level 11
    // less the present damage.
    const int times = std::max(quote.levelUpTimes, 1);
    const double gain = fighter.calcSlashDamage(false, fighter.level + times) - attack;
    // The number of levels is captured with the button, so a press buys the amount that was drawn.
    addBuyButton(row, offerLevels(times, gain), fighter.getLevelUpCostFrom(times),
                 [this, times] { fighter.levelUp(times); });
}

void CharactersPage::drawBushoRow(Group& row, Busho& busho) {
    if (busho.isLocked()) {
        newImage(row, "tab/levelup/not_release_busho.jpg").at(IconPlace).scaled(IconScale);
    } else {
        Image& icon = row.add<Image>(busho_icon_image_config.frame(display(), busho.name));
        // The peak is read at the tap, not when the row is drawn.
        icon.at(IconPlace).scaled(IconScale).onTap(
            [this, &busho] { context.navigator.showBusho(busho, maxLights_); });
    }
    addFigures(row, busho.name, busho.level, busho.ocho, calcAttack(busho, busho.level));
    addBushoButton(row, busho);
}

// Offers one thing at a time, in this order: unlocking, then a skill waiting to be unlocked, then
// levels. A pending skill therefore takes the place of the level-up button until it is bought.
void CharactersPage::addBushoButton(Group& row, Busho& busho) {
    if (busho.isLocked()) {
        // Unlocking is the step from level 0 to level 1, so it goes through the ordinary level-up
        // call.
        addBuyButton(row, {tr("解放")}, busho.unlockCost, [this, &busho] { fighter.levelUpBusho(busho, 1); });
        if (busho.unlockCost <= fighter.lights)
            addRowBadge(row);
    } else if (const Skill* skill = busho.getUnlockableSkill()) {
        addBuyButton(row, {tr("スキル解放")}, skill->unlockCost,
                     [this, &busho] { fighter.unlockBushoSkill(busho); });
    } else {
        const auto quote =
            busho.getMaxLevelUpTimesAndCost(context.setting.levelMagnification, fighter.lights);
        const int times = std::max(quote.levelUpTimes, 1);
        const double gain = calcAttack(busho, busho.level + times) - calcAttack(busho, busho.level);
        addBuyButton(row, offerLevels(times, gain), busho.getLevelUpCostFrom(times, busho.level),
                     [this, &busho, times] { fighter.levelUpBusho(busho, times); });
    }
}

void CharactersPage::addFigures(Group& row, const std::string& name, int level, std::optional<Ocho> ocho,
                                double attack) {
    // Level 0 stands for locked: the name is replaced by question marks and the level line is left
    // out.
    const bool isLocked = level == 0;
    newRowText(row, isLocked ? "???" : tr(name), {108, 32}, {.size = 28, .maxWidth = 130});
    if (!isLocked) {
        newRowText(row, "Lv." + std::to_string(level), {108, 69},
                   {.size = 24, .fill = Fill::Yellow2, .face = Face::Brush, .maxWidth = 130});
    }
    if (ocho)
        newImage(row, "select_ocho/button_" + std::string(nameOf(*ocho)) + ".png").sized(70, 70).at(276, 50);
    newLabel(row, tr("攻撃力"), {20, Fill::Silver2}).at(382, 32);
    newLabel(row, formatNumber(attack), {.size = 26, .face = Face::Brush, .maxWidth = 130}).at(382, 66);
}

// Fills in the price and the enabled state, so callers pass an offer with only its texts and
// faces. A price equal to the lights held counts as affordable.
void CharactersPage::addBuyButton(Group& row, Offer offer, double price, Callback buy) {
    offer.price = formatNumber(price);
    offer.isEnabled = price <= fighter.lights;
    const auto press = [this, price, buy = std::move(buy)] {
        // The lights may have changed since the row was drawn, so they are compared again here;
        // the result governs only the sound.
        if (price <= fighter.lights)
            playButtonSound();
        buy();
    };
    row.add<BuyButton>(BuyKind::LevelUp, offer, press).at(RowButtonPlace);
}

Offer CharactersPage::offerLevels(int times, double gain) const {
    return {.label = "×" + std::to_string(times),
            .gain = tr("攻撃力") + ": +" + formatNumber(gain),
            .labelFace = Face::Brush};
}

// The level is a parameter so that a gain can be worked out as the difference of two levels under
// the same present bonuses.
double CharactersPage::calcAttack(const Busho& busho, int level) const {
    return busho.calcDamage(fighter.getDamageMagnificationForBusho(busho), fighter.countOwnedJingis(), level);
}

} // namespace morvane
