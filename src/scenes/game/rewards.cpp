/*
 * Shows gains of lights, crystals and jewels, and the use of items. A find event for lights or
 * crystals carries a claim callback, which is normally handed to the view that plays the flight.
 * The counters take their amounts from the separate change events, not from the finds, so flight
 * and counter stay independent here. Items follow the same pattern: their execute callback goes to
 * an animation instead of being run on the spot.
 */
#include "scenes/game/rewards.hpp"

#include "models/setting.hpp"
#include "views/battlefield/fighter.hpp"
#include "views/effects/floating_crystals.hpp"
#include "views/effects/floating_jewels.hpp"
#include "views/effects/floating_lights.hpp"
#include "views/effects/item_much_light.hpp"
#include "views/hud/crystals.hpp"
#include "views/hud/owned_lights.hpp"
#include "views/tab/tab_contents.hpp"

namespace morvane {

RewardHandlers::RewardHandlers(Group& parent, const Context& context, GameViews& views)
    : GameHandlers(parent, context, views) {
    // The events tell of later changes only, so both counters and the badges get their opening
    // state here.
    views.ownedLightsView.update(fighter.lights);
    views.crystalsView.update(fighter.crystals);
    refreshBadges();

    listen<FighterFindLights>(fighter, [this](const FighterFindLights& find) { onFindLights(find); });
    listen<FighterLightsChanged>(fighter, [this, &views](const FighterLightsChanged& change) {
        // A change that carries no difference is passed on as a difference of 0.
        views.ownedLightsView.update(change.lights, change.diff.value_or(0));
        refreshBadges();
    });
    // Flights still under way began with finds from before the tensei, so they are stopped with
    // it.
    listen<FighterTensei>(fighter, [&views] { views.floatingLightsLayerView.stopAll(); });

    listen<FighterFindCrystals>(fighter, [&views](const FighterFindCrystals& find) {
        views.floatingCrystalsLayerView.add<FloatingCrystalsView>(find.crystals, find.claim);
    });
    listen<FighterCrystalsChanged>(fighter, [this] { onCrystalsChanged(); });
    listen<FighterCrystalsChangedFailure>(fighter, [this] { inform("英傑石", tr("英傑石が足りません")); });

    listen<FighterJewelsChanged>(fighter, [this] { pages().jingis.update(); });
    listen<FighterObtainJewels>(fighter, [this](const FighterObtainJewels& gain) {
        // Jewels from other sources start no flight here; flyJewels is public so that other code
        // can start one.
        if (gain.how == JewelSource::Salvage)
            flyJewels(gain.jewels);
    });

    listen<FighterUseItem>(fighter, [this](const FighterUseItem& use) { onUseItem(use); });
    for (Item& item : fighter.items) {
        listen<ItemIsUsed>(item, [this] { pages().shop.update(); });
        listen<ItemCharge>(item, [this] { pages().shop.update(); });
    }
}

void RewardHandlers::flyJewels(double jewels) {
    views.floatingJewelsLayerView.add<FloatingJewelsView>(context, jewels);
}

void RewardHandlers::onFindLights(const FighterFindLights& find) {
    FloatingLightsView& flights = views.floatingLightsLayerView;
    switch (find.source) {
    case LightSource::EnemyZako:
        // A zako's find with isTenTimes set flies the way a boss's does.
        return find.isTenTimes ? flights.newFromBoss(find.claim) : flights.newFromZako(find.claim);
    case LightSource::EnemyBoss:
        return flights.newFromBoss(find.claim);
    // With performance on, the claim is therefore run at once and no flight starts; with it off,
    // the lights fly as from any boss.
    case LightSource::EnemyIkusabaBoss:
        // A story is about to cover the field.
        return context.setting.performance ? find.claim() : flights.newFromBoss(find.claim);
    case LightSource::KillerTech:
        return flights.newFromSlash(find.claim);
    case LightSource::PegionBonus:
    case LightSource::PhoenixBonus:
    case LightSource::OfflineBonus:
        // A find without an origin falls back to a default BonusOrigin. The declaration has no
        // braces, so a case added below it would not compile: a jump may not skip its
        // initialisation.
        const BonusOrigin origin = find.origin.value_or(BonusOrigin());
        return flights.newFromBonus(find.claim, {origin.x, origin.y});
    }
}

void RewardHandlers::onCrystalsChanged() {
    views.crystalsView.update(fighter.crystals);
    pages().shop.update();
    // Crystals are saved at each change, unlike lights and jewels, whose listeners here do not
    // save.
    fighter.save();
}

void RewardHandlers::onUseItem(const FighterUseItem& use) {
    if (use.item.id != ItemId::Lights)
        return views.fighterView.showItemAnimation(use.item.id, use.execute);
    FloatingLightsView& flights = views.floatingLightsLayerView;
    // Two animations in a row: the item's own view, then the flight from the chest, which receives
    // the claim. The callback is copied into the lambda because the event belongs to this call,
    // while flights refers to the layer itself and not to a local object.
    flights.add<ItemMuchLightView>(context, [&flights, claim = use.execute] { flights.newFromChest(claim); });
}

} // namespace morvane
