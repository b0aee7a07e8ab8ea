#pragma once

#include "models/effect.hpp"

namespace morvane {

// What sacred treasures have added to the hero, a general and a technique. A fresh record is the neutral one.
// `find` gives the field that an effect's key names, if the record has one.

struct FighterJingiProps {
    double jewelRate = 1;
    double allLights = 1;
    double zakoLights = 1;
    double bossLights = 1;
    double damage = 1;
    double allDamage = 1;
    double criticalRate = 0;
    double jingiBonus = 1;
    double tenTimesLightRate = 0;

    double* find(EffectKey key);
    void describe(RecordFields& fields);
};

struct BushoJingiProps {
    double dps = 1;
    double allDamage = 1;

    double* find(EffectKey key);
    void describe(RecordFields& fields);
};

struct KillerTechJingiProps {
    double effectDuration = 0;
    double costMp = 0;
    double value = 1;

    double* find(EffectKey key);
    void describe(RecordFields& fields);
};

} // namespace morvane
