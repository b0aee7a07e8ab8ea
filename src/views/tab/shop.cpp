/*
 * Fills the shop list with the equipment draw, then the items, then the share networks, and
 * carries out what their buttons ask. Rows read the model whenever they are drawn, so a change
 * shows after a redraw. As a drawn button can be out of date, the offer methods check the
 * conditions again, then ask through confirm before the fighter is changed. While the page ticks,
 * countDown_ passes each second on to the texts of running items.
 */
#include "views/tab/shop.hpp"

#include "config/sheets/sheets.hpp"
#include "libraries/format.hpp"
#include "models/fighter.hpp"
#include "platform/display/shape.hpp"
#include "platform/display/widgets/alerts.hpp"
#include "views/share/share.hpp"
#include "views/tab/buy_button.hpp"
#include "views/tab/hint_icon.hpp"

namespace morvane {

namespace {

constexpr double ShareReward = 50;

constexpr Point IconPlace{50, RowHeight / 2};
constexpr float TextLeft = 100;
constexpr float TextWidth = 346;

} // namespace

ShopPage::ShopPage(Group& parent, const Context& context, Fighter& fighter)
    : TabPage(parent, context, fighter), list_(add<TabList>(ListTop, ListBottom)),
      crystals_(addTotal("tab/shop/total_crystals.png", {W - 100, 75})),
      share_(add<ShareView>(context, [this](Sns sns) { rewardShare(sns); })) {
    crystals_.setText(formatNumber(fighter.crystals));
    list_.insertRow(makeRow("equipment", [this](Group& row) { drawEquipmentRow(row); }));
    // The row keeps a reference to the item, so the fighter's items must stay where they are in
    // memory for as long as this page lives.
    for (Item& item : fighter.items) {
        list_.insertRow(makeRow(std::to_string(static_cast<int>(item.id)),
                                [this, &item](Group& row) { drawItemRow(row, item); }));
    }
    for (const Sns sns : context.share.getSnsList())
        list_.insertRow(
            makeRow(std::string(nameOf(sns)), [this, sns](Group& row) { drawShareRow(row, sns); }));
}

void ShopPage::update() {
    crystals_.setText(formatNumber(fighter.crystals));
    list_.redraw();
}

void ShopPage::startCountDownTimer() {
    // The first tick is a second away, so a fresh start emits at once to correct times that stood
    // still meanwhile. If the timer was already running, nothing extra is sent.
    if (startTicking([this] { countDown_.emit(); }))
        countDown_.emit();
}

void ShopPage::drawEquipmentRow(Group& row) {
    row.add<Rectangle>(85, 85, Black).rounded(10).stroked(Color::gray(200.0F / 255), 2).at(IconPlace);
    addHeading(row, "装備ガチャ", tr("装備ガチャ"));
    row.add<HintIconView>(context, fighter, TutorialType::Equipment).at(250, 20).scaled(0.85F);
    newLabel(row, tr("英傑石を消費して強力な装備を手に入れよう！"), {.size = 18, .width = 320})
        .at(TextLeft, 40)
        .anchored(0, 0);
    const Offer offer{.label = tr("購入"),
                      .price = plainNumber(Equipment::PRICE),
                      .isEnabled = fighter.crystals >= Equipment::PRICE};
    row.add<BuyButton>(BuyKind::Shop, offer, [this] { offerEquipment(); }).at(RowButtonPlace);
}

void ShopPage::drawItemRow(Group& row, Item& item) {
    addHeading(row, item.name, tr(item.name));
    std::string description = tr(item.description);
    // Only this item's description has an amount to fill in. It is worked out from the stage at
    // the time of drawing, so a new stage shows after the next redraw.
    if (item.id == ItemId::Lights)
        description =
            formatText(description, formatNumber(fighter.stage->zakoLights * Item::ChestLightsFactor));
    newRowText(row, std::move(description), {TextLeft, 50}, {.size = 18, .maxWidth = TextWidth});
    addItemButton(row, item);
}

void ShopPage::drawShareRow(Group& row, Sns sns) {
    addHeading(row, nameOf(sns), formatText(tr("%sで英傑石をGET！"), nameOf(sns)));
    // True while the reward is still to be had; rewardShare tests the same flag before it pays.
    const bool isOpen = context.share.get(sns);
    const Offer offer{.label = tr(isOpen ? "シェア" : "シェア済み"),
                      .price = plainNumber(ShareReward),
                      .isEnabled = isOpen};
    const auto share = [this, sns] {
        playButtonSound();
        share_.shareOn(sns);
    };
    row.add<BuyButton>(BuyKind::Shop, offer, share).at(RowButtonPlace);
}

void ShopPage::addHeading(Group& row, std::string_view icon, std::string title) {
    row.add<Image>(item_icon_config.frame(display(), icon)).at(IconPlace);
    newRowText(row, std::move(title), {TextLeft, 20}, {.size = 24, .maxWidth = TextWidth});
}

// Chooses between three faces. An item that can be consumed offers its use and shows the stock;
// otherwise it offers a purchase, disabled while the item runs or the crystals fall short, so a
// price of 100 needs at least 100 crystals. A running item shows its remaining time in place of
// either label.
void ShopPage::addItemButton(Group& row, Item& item) {
    const bool isRunning = item.isUsed();
    Offer offer{
        .label = tr("使用"), .price = tr("所持: ") + std::to_string(item.itemNum), .hasCurrency = false};
    if (!item.canConsume()) {
        offer = {.label = tr("購入"),
                 .price = plainNumber(item.price),
                 .isEnabled = !isRunning && fighter.crystals >= item.price};
    }
    Button& button =
        row.add<BuyButton>(BuyKind::Shop, offer, [this, &item] { offerItem(item); }).at(RowButtonPlace);
    if (!isRunning)
        return;

    // The label is hidden rather than emptied, and its position is reused for the countdown.
    button.label.isVisible = false;
    Text& timeLeft =
        newLabel(button, "", {.size = 20, .face = Face::Brush, .maxWidth = 150}).at(button.label.position());
    const auto showTimeLeft = [this, &item, &timeLeft] {
        // Once the time is up, the whole list is redrawn, which gives this row its ordinary button
        // back.
        if (item.isUsed())
            timeLeft.setText(tr("残り: ") + changeSeconds(static_cast<double>(item.getTimeLeft())));
        else
            list_.redraw();
    };
    // The connection is handed to the very text it writes to, since the callback holds a reference
    // to that text and must not outlast it.
    timeLeft.keep(countDown_.connect(showTimeLeft));
    // The text was created empty and would stay so until the next tick.
    showTimeLeft();
}

void ShopPage::offerEquipment() {
    if (fighter.crystals < Equipment::PRICE)
        return;
    playButtonSound();
    confirm(formatText(tr("英傑石を%d個消費して装備を1つランダムで手に入れますか？"), Equipment::PRICE),
            [this] { fighter.purchaseEquipment(); });
}

void ShopPage::offerItem(Item& item) {
    // A running item cannot be used again. An item in stock passes whatever the crystals, which
    // count only when it has to be bought.
    if (item.isUsed() || (!item.canConsume() && fighter.crystals < item.price))
        return;
    playButtonSound();
    // With full MP the player gets a notice instead of the question, and nothing is spent.
    if (item.id == ItemId::MpRecover && fighter.mp >= fighter.getMpMax())
        context.alerts.show({.message = tr("MPはすでに満タンです")});
    else
        confirm(formatText(tr("%s を使いますか？"), tr(item.name)), [this, &item] { fighter.useItem(item); });
}

void ShopPage::confirm(std::string question, Callback onYes) {
    const Alert alert{"", std::move(question), {tr("はい"), tr("いいえ")}};
    keep(context.alerts.show(alert, [onYes = std::move(onYes)](std::size_t button) {
        // The index follows the order of the labels above: 0 is yes, and any other answer leaves
        // everything as it was.
        if (button == 0)
            onYes();
    }));
}

void ShopPage::rewardShare(Sns sns) {
    // The report comes later than the press, so the flag is asked again here instead of relying on
    // the button's state.
    if (!context.share.get(sns))
        return;
    context.share.update(sns);
    // The crystals are saved as soon as they land, so the flag must not wait for the exit.
    context.share.save();
    fighter.findCrystals(ShareReward);
    list_.redraw();
}

} // namespace morvane
