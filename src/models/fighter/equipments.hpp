#pragma once

#include "models/claim.hpp"
#include "models/equipment.hpp"
#include "models/fighter/unit.hpp"

namespace morvane {

// Owning, wearing and selling equipment. Pieces are taken by value, as they often come from the very lists
// that these operations change.
class FighterEquipments : public FighterUnit {
public:
    void purchaseEquipment();
    void obtainEquipment(Equipment equipment);
    // Refuses a piece that is worn or not owned.
    void sellEquipment(Equipment equipment);

    bool isEquipping(const Equipment& equipment) const;
    void equip(Equipment equipment);
    // Wears it only if its slot is empty.
    void autoEquip(Equipment equipment);
    // Empties the slot of the piece's part, whichever piece is in it. The piece stays owned.
    void removeEquipment(const Equipment& equipment);
    // The same, once the piece has been shown arriving.
    Claim promiseAutoEquip(Equipment equipment);

    // The worn piece with this key, or null; and its value as a factor (else 1) or as an amount (else 0).
    const Equipment* findWorn(EquipmentKey key) const;
    double getWornFactor(EquipmentKey key) const;
    double getWornAmount(EquipmentKey key) const;

protected:
    explicit FighterEquipments(Fighter& fighter) : FighterUnit(fighter) {}
};

} // namespace morvane
