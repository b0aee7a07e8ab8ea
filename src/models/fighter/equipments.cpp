/*
 * Keeps the owned pieces and the worn ones, and answers what a worn piece contributes. The two are
 * separate records: `equip` puts a copy into the slot of its part, and the owned list stays as it
 * is. `purchaseEquipment` takes the payment and announces the drawn piece, but does not add it to
 * the owned ones itself.
 */
#include "models/fighter/equipments.hpp"

#include "models/fighter.hpp"

namespace morvane {

void FighterEquipments::purchaseEquipment() {
    const Fighter::Change change(fighter_);
    if (!fighter_.useCrystals(Equipment::PRICE))
        return;
    fighter_.dispatchEvent(
        FighterPurchaseEquipment{Equipment::getRandomly(fighter_.stage->id, fighter_.services.random)});
}

void FighterEquipments::obtainEquipment(Equipment equipment) {
    fighter_.ownedEquipments.push_back(equipment);
    fighter_.dispatchEvent(FighterObtainEquipment{std::move(equipment)});
}

void FighterEquipments::sellEquipment(Equipment equipment) {
    const auto owned = std::ranges::find(fighter_.ownedEquipments, equipment.id, &Equipment::id);
    if (isEquipping(equipment) || owned == fighter_.ownedEquipments.end())
        return;
    fighter_.ownedEquipments.erase(owned);
    // The list's element is gone by now, so the price comes from the parameter's own copy.
    fighter_.findCrystals(equipment.getSellPrice(), CrystalReason::SellEquipment);
    fighter_.dispatchEvent(FighterSellEquipment{std::move(equipment)});
}

bool FighterEquipments::isEquipping(const Equipment& equipment) const {
    const auto worn = fighter_.equipments.find(equipment.part);
    // Ids are compared because a different piece of the same part may fill the slot.
    return worn != fighter_.equipments.end() && worn->second.id == equipment.id;
}

void FighterEquipments::equip(Equipment equipment) {
    // Overwrites whatever the slot held; that piece is still in the owned list.
    fighter_.equipments[equipment.part] = equipment;
    fighter_.dispatchEvent(FighterEquip{std::move(equipment)});
}

void FighterEquipments::autoEquip(Equipment equipment) {
    if (!fighter_.equipments.contains(equipment.part))
        equip(std::move(equipment));
}

void FighterEquipments::removeEquipment(const Equipment& equipment) {
    fighter_.equipments.erase(equipment.part);
}

Claim FighterEquipments::promiseAutoEquip(Equipment equipment) {
    return fighter_.claims.open([this, equipment = std::move(equipment)] {
        // It may have been sold while it waited.
        if (std::ranges::count(fighter_.ownedEquipments, equipment) > 0)
            autoEquip(equipment);
    });
}

const Equipment* FighterEquipments::findWorn(EquipmentKey key) const {
    const auto worn = fighter_.equipments.find(Equipment::partOf(key));
    // A key belongs to one part, so one slot is enough to look at. The piece in it may still have
    // another key, which gives null.
    return worn != fighter_.equipments.end() && worn->second.key == key ? &worn->second : nullptr;
}

double FighterEquipments::getWornFactor(EquipmentKey key) const {
    const Equipment* worn = findWorn(key);
    return worn ? worn->getValue() : 1;
}

// For values that are added to a percentage, as in `rollCritical`, where a missing piece must add
// nothing.
double FighterEquipments::getWornAmount(EquipmentKey key) const {
    const Equipment* worn = findWorn(key);
    return worn ? worn->getValue() : 0;
}

} // namespace morvane
