#pragma once

#include "models/busho.hpp"
#include "models/fighter/unit.hpp"

#include <deque>

namespace morvane {

// Paying for generals and their skills, and applying what the skills do.
class FighterBushos : public FighterUnit {
public:
    std::vector<Busho*> getUnlockedBushos();
    const Busho* findBushoByName(std::string_view name) const;
    std::optional<int> getIdFromBushoName(std::string_view name) const;
    bool isUnlockedBusho() const;
    bool unlockableBushoExists() const;

    // What the worn sword and helmet multiply this general's damage by.
    double getDamageMagnificationForBusho(const Busho& busho) const;
    double calcTotalBushoDps() const;

    virtual void levelUpBusho(Busho& busho, int times = 1);
    void unlockBushoSkill(Busho& busho);

    std::deque<Busho> bushos; // in file order

protected:
    explicit FighterBushos(Fighter& fighter) : FighterUnit(fighter) {}

    void applyEffect(Busho& owner, const SkillEffect& effect);
};

} // namespace morvane
