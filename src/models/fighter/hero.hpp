#pragma once

#include "models/fighter/unit.hpp"
#include "models/levels.hpp"

namespace morvane {

// The hero's level and its price.
class FighterHero : public FighterUnit {
public:
    double getLevelUpCostFrom(int times) const;
    // What the lights held, and `extra` more, would buy.
    LevelUpQuote getMaxLevelUpTimesAndCost(int times = 1, double extra = 0) const;
    DamageBoost getNextDamageBoost() const;
    virtual void levelUp(int times = 1);

protected:
    explicit FighterHero(Fighter& fighter) : FighterUnit(fighter) {}
};

} // namespace morvane
