/*
 * Stocks the items and uses them up. A use is paid from the stock or with crystals, then the item
 * runs, and items that act at once are announced with a claim that carries out the effect when a
 * listener calls it. Obtaining and using are both logged with the hero's progress.
 */
#include "models/fighter/items.hpp"

#include "libraries/analytics.hpp"
#include "models/amounts.hpp"
#include "models/fighter.hpp"

namespace morvane {

void FighterItems::obtainItem(ItemId id, int amount) {
    Item& item = findItemById(id);
    item.charge(amount);
    fighter_.dispatchEvent(FighterObtainItem{item});
    logItemEvent("chargeItem", id);
}

void FighterItems::useItem(Item& item) {
    const Fighter::Change change(fighter_);
    // The order of the tests matters: an item already in use costs nothing, and crystals are asked
    // for only when the stock cannot pay.
    if (item.isUsed() || (!item.canConsume() && !fighter_.useCrystals(item.price)))
        return;
    item.use();
    announceEffect(item);
    logItemEvent("useItem", item.id);
}

// The timed items need no announcement: their effect is the time that they run.
void FighterItems::announceEffect(Item& item) {
    FighterUseItem event{item};
    if (item.id == ItemId::Lights) {
        // The amount is fixed here from the present stage, so a claim called after a stage change
        // still credits what was announced.
        event.lightAmount = fighter_.stage->zakoLights * Item::ChestLightsFactor;
        event.execute = fighter_.promiseLights(event.lightAmount);
    } else if (item.id == ItemId::Kill) {
        event.execute =
            fighter_.claims.open([this] { fighter_.damageCurrentEnemy(Infinite, Motion::None, false); });
    } else if (item.id == ItemId::MpRecover) {
        event.execute = fighter_.claims.open([this] { fighter_.setMp(Infinite); });
    } else {
        // Returning here skips the dispatch, so listeners never get an event without a claim.
        return;
    }
    fighter_.dispatchEvent(event);
}

void FighterItems::logItemEvent(std::string_view name, ItemId id) const {
    fighter_.services.analytics.logEvent(name, {{"id", static_cast<int>(id)},
                                                {"level", fighter_.level},
                                                {"stage", fighter_.stage->id},
                                                {"tensei", fighter_.tenseiCount}});
}

} // namespace morvane
