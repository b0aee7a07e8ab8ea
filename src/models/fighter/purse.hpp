#pragma once

#include "models/fighter/unit.hpp"
#include "models/fighter_events.hpp"

namespace morvane {

// Lights, crystals and jewels. What is found is only announced, with a claim; it is obtained when that is
// called.
class FighterPurse : public FighterUnit {
public:
    void findLights(LightSource source, double amount, bool isTenTimes = false,
                    std::optional<BonusOrigin> origin = {});
    Claim promiseLights(double amount);
    void obtainLights(double amount);
    virtual bool useLights(double amount);

    void findCrystals(double amount, CrystalReason reason = CrystalReason::None);
    void obtainCrystals(double amount, CrystalReason reason = CrystalReason::None);
    bool useCrystals(double amount);

    void obtainJewels(double amount, JewelSource how = JewelSource::None);
    // The caller has checked that they suffice.
    void useJewels(double amount);

protected:
    explicit FighterPurse(Fighter& fighter) : FighterUnit(fighter) {}
};

} // namespace morvane
