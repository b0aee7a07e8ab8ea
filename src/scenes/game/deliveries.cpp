/*
 * Shows finds being delivered, and keeps the pages, the magic bar and the fighter's figure in step
 * with what is owned and worn. A find starts a script that waits its turn, flies the bird and then
 * opens a popup that closes itself. The scripts of both kinds of find share isDelivering_, which
 * is what makes them queue.
 */
#include "scenes/game/deliveries.hpp"

#include "libraries/print.hpp"
#include "views/battlefield/fighter.hpp"
#include "views/effects/fast_pegion.hpp"
#include "views/hud/tap_filter.hpp"
#include "views/navigator.hpp"
#include "views/tab/bottom_tab.hpp"

namespace morvane {

DeliveryHandlers::DeliveryHandlers(Group& parent, const Context& context, GameViews& views)
    : GameHandlers(parent, context, views) {
    for (const auto& [part, equipment] : fighter.equipments)
        views.fighterView.changeEquipment(equipment);

    listen<FighterDiscoverJingi>(fighter,
                                 [this](const FighterDiscoverJingi& find) { run(deliverJingi(find.jingi)); });
    listen<FighterLevelUpJingi>(fighter, [this] {
        refreshMp();
        pages().jingis.update();
        fighter.save();
    });
    listen<FighterSalvageJingi>(fighter, [this](const FighterSalvageJingi& event) {
        refreshMp();
        pages().jingis.deleteJingi(event.jingi);
        pages().jingis.update();
    });

    listen<FighterPurchaseEquipment>(fighter, [this](const FighterPurchaseEquipment& draw) {
        fighter.obtainEquipment(draw.equipment);
        // Saved with its price, as the purchase ends: the delivery may have to wait.
        fighter.save();
    });
    listen<FighterObtainEquipment>(fighter, [this](const FighterObtainEquipment& find) {
        // The claim is taken as the event arrives and travels with the script, which calls it only
        // once the popup is open.
        run(deliverEquipment(find.equipment, fighter.promiseAutoEquip(find.equipment)));
    });
    listen<FighterEquip>(fighter, [this](const FighterEquip& event) { onEquip(event.equipment); });
}

Script DeliveryHandlers::deliverJingi(Jingi& jingi) {
    while (isDelivering_)
        co_await wait(500);
    co_await fly();
    hideSoon(context.navigator.showJingi(jingi, true));
    refreshMp();
    pages().jingis.addJingi(jingi);
}

// Both arguments are taken by value, so they live in the coroutine's frame through all the waits;
// a reference into the event could not be relied on after the first.
Script DeliveryHandlers::deliverEquipment(Equipment equipment, Claim wear) {
    context.print.fields({"DEBUG: 装備を発見しました", equipment.name});
    // Unlike a sacred treasure, equipment also waits for any open overlay to close.
    while (isDelivering_ || context.scenes.overlay())
        co_await wait(1000);
    // Page, badge and save come before the flight, so they are done even if the unit is removed on
    // the way.
    views.bottomTabView.updateContents(fighter);
    pages().equipments.contents(equipment.part).resetEquipment();
    views.bottomTabView.index(Tab::Equipments).updateBadge(true);
    fighter.save();

    co_await fly();
    // Something may have opened on the way, the login popup above all; it is the player's to close.
    while (context.scenes.overlay())
        co_await wait(1000);
    hideSoon(context.navigator.showFoundEquipment(equipment));
    wear();
}

// The flag and the tap filter last for the flight alone: the script resumes when the bird calls
// arrive, and the next find may then set out while this one's popup is open.
Script DeliveryHandlers::fly() {
    isDelivering_ = true;
    TapFilterView& tapCover = lay<TapFilterView>(views.battleView);
    co_await until(
        [&](Callback arrive) { lay<FastPegionView>(views.battleView, context, std::move(arrive)); });
    tapCover.remove();
    isDelivering_ = false;
}

// By then the player may have opened something else, which is theirs to close.
void DeliveryHandlers::hideSoon(const Ref<Scene>& popup) {
    // The ref is empty once the popup is gone, so one that the player closed early leaves nothing
    // to hide.
    after(2000, [&scenes = context.scenes, popup] {
        if (popup && scenes.overlay() == popup.get())
            scenes.hideOverlay(300);
    });
}

void DeliveryHandlers::onEquip(const Equipment& equipment) {
    views.fighterView.changeEquipment(equipment);
    refreshMp();
    pages().equipments.contents(equipment.part).reloadData();
}

} // namespace morvane
