/*
 * Builds the lower part of the screen and turns touches on the index tabs into moves of the panel.
 * The figures and buttons last as long as the view, while the tabs and pages come with
 * `createContents` and go with `removeContents`. A touched tab goes through `showOrHide`, which
 * moves the panel, tells the contents and then recolours the row; `closePanel` is the callback
 * that the panel gets for closing.
 */
#include "views/tab/bottom_tab.hpp"

#include "libraries/display/touch.hpp"
#include "libraries/format.hpp"
#include "models/fighter.hpp"
#include "views/navigator.hpp"
#include "views/tab/ad_button.hpp"
#include "views/tab/page_panel.hpp"
#include "views/ui/button.hpp"

namespace morvane {

namespace {

constexpr int KillerTechLevel = 100;
constexpr float ButtonRowTop = 340;
constexpr float SumX = 490;

} // namespace

// Members are built in the order of their declaration, and the figures need `deck_` to be there.
// `indexes_` comes last, so that the row of tabs lies above the panel.
BottomTabView::BottomTabView(Group& parent, const Context& context)
    : View(parent, context), mpBar(add<Group>()), deck_(add<Group>()),
      fighterAttack_(addAttackFigure("主人公攻撃力", 68)), bushoAttack_(addAttackFigure("武将の攻撃力", 116)),
      sumAttack_(addSumFigure()), zukan_(addZukanButton()), adButtons_(deck_.add<Group>()),
      panel_(add<PagePanel>(deck_, [this] { closePanel(); })), indexes_(add<Group>()) {
    // `mpBar` is built before `deck_`, as a child of the view. It moves into the deck so that the
    // open panel covers it with the rest.
    deck_.insert(mpBar);
    // The parent's origin is the middle of the content, so this puts the view at its left edge, at
    // the height `BarTop`.
    at(-CENTER_X, BarTop - CENTER_Y);
    swallowInput();
}

void BottomTabView::updateFighterAttackText(double value) {
    fighterAttack_.setText(formatNumber(value));
}

void BottomTabView::updateBushoAttackText(double value) {
    bushoAttack_.setText(formatNumber(value));
}

void BottomTabView::updateSumAttackText(double value) {
    sumAttack_.setText(formatNumber(value));
}

void BottomTabView::createContents(Fighter& fighter) {
    // Clears first, so that a second call does not double the tabs and pages.
    removeContents();
    // `index` finds a tab by its position, so the row must hold nothing but these, in the order of
    // the enum.
    for (const Tab tab : valuesOf<Tab>())
        indexes_.add<IndexTab>(context, tab, [this, tab] { showOrHide(tab); })
            .at(indexTabCenter(tab) - Point{0, BarTop});
    contents_ = panel_.pages.add<TabContents>(context, fighter);

    // At level 100 itself the tab is no longer darkened, which agrees with the `>=` in
    // `updateContents`.
    if (fighter.level < KillerTechLevel)
        index(Tab::KillerTechs).toBlack();
    if (fighter.ownedEquipments.empty())
        index(Tab::Equipments).toBlack();
    if (fighter.tenseiCount == 0)
        index(Tab::Jingis).toBlack();
    enableZukan(fighter.isUnlockedBusho() || fighter.tenseiCount > 0);
}

// Only lights things up: what is open stays so until `createContents` builds the row again.
void BottomTabView::updateContents(Fighter& fighter) {
    // Without contents the row has no tabs for `index` to return.
    if (!contents_)
        return;
    if (fighter.level >= KillerTechLevel)
        index(Tab::KillerTechs).toWhite();
    if (!fighter.ownedEquipments.empty())
        index(Tab::Equipments).toWhite();
    if (fighter.isUnlockedBusho() || !fighter.openIkusabaIds.empty())
        enableZukan(true);
}

// After this, `index`, `contents` and `showOrHide` must wait for the next `createContents`.
void BottomTabView::removeContents() {
    panel_.reset();
    indexes_.removeChildren();
    contents_.remove();
}

IndexTab& BottomTabView::index(Tab tab) const {
    return static_cast<IndexTab&>(indexes_.child(static_cast<std::size_t>(tab)));
}

void BottomTabView::showOrHide(Tab tab) {
    // Read before `toggle`, which may change it.
    const bool wasPanelUp = panel_.isShown();
    panel_.toggle(tab);
    contents().show(tab, wasPanelUp);
    index(Tab::Equipments).updateBadge(false);
    for (const Tab each : valuesOf<Tab>())
        each == tab ? index(each).toActive() : index(each).toInactive();
}

// Makes each button twice, because the open panel covers the deck: one pair lies on the panel and
// the other on the deck. Each of the four keeps its own countdown.
void BottomTabView::createAdButtons(Fighter& fighter) {
    using enum AdButtonView::Kind;
    removeAdsButton();
    panel_.adButtons.add<AdButtonView>(context, fighter, Light).at(10, 40);
    panel_.adButtons.add<AdButtonView>(context, fighter, MpRecover).at(200, 40);
    adButtons_.add<AdButtonView>(context, fighter, Light).at(10, ButtonRowTop);
    adButtons_.add<AdButtonView>(context, fighter, MpRecover).at(220, ButtonRowTop);
}

void BottomTabView::removeAdsButton() {
    panel_.adButtons.removeChildren();
    adButtons_.removeChildren();
}

void BottomTabView::createTapFilterForTutorial() {
    // Over the open panel's top strip, and over the index row.
    for (const float center : {52.0F, 473.0F})
        newHitArea(*this, W, 110).at(CENTER_X, center).swallowInput();
}

// Adds a caption and its number on one line and returns only the number, for the update methods to
// set. Both are anchored at their left edge, so a longer number grows to the right from 178.
Text& BottomTabView::addAttackFigure(std::string_view caption, float line) {
    newLabel(deck_, tr(caption), {.size = 22, .fill = Fill::Silver2, .maxWidth = 140})
        .at(28, line)
        .anchored(0, 0.5F);
    return newLabel(deck_, "0", {.size = 28, .face = Face::Brush, .maxWidth = 160})
        .at(178, line)
        .anchored(0, 0.5F);
}

Text& BottomTabView::addSumFigure() {
    newLabel(deck_, tr("総合攻撃力"), {22, Fill::Silver2}).at(SumX, 62);
    return newLabel(deck_, "0", {.size = 54, .fill = Fill::Yellow2, .face = Face::Brush, .maxWidth = 270})
        .at(SumX, 110);
}

Button& BottomTabView::addZukanButton() {
    Button& button =
        deck_.add<Button>(ButtonLook{"btn/blue_tiny.png", {28, Fill::Silver1}, {0, -1}}, tr("図鑑"));
    // Half the face is added because a button is placed by its centre; the top left corner thus
    // comes to (440, 340).
    button.at(440 + button.face.width() / 2, ButtonRowTop + button.face.height() / 2);
    return button.onPress([this] { context.navigator.showZukan(); });
}

void BottomTabView::enableZukan(bool isEnabled) {
    zukan_.isEnabled = isEnabled;
    zukan_.tint = isEnabled ? White : GreyedTint;
}

// Needs the contents, like `showOrHide`: it goes through each tab of the row, then lowers the
// panel and puts the pages to rest.
void BottomTabView::closePanel() {
    for (const Tab tab : valuesOf<Tab>())
        index(tab).toInactive();
    panel_.slideDown();
    contents().rest();
}

} // namespace morvane
