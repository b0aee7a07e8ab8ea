#pragma once

#include "models/fighter/unit.hpp"
#include "models/jingi.hpp"

#include <vector>

namespace morvane {

// Discovering, raising and dismantling sacred treasures.
class FighterJingis : public FighterUnit {
public:
    std::vector<Jingi*> ownedJingis();
    int countOwnedJingis() const;
    // What the owned treasures together add to the tap damage, as a fraction.
    double sumJingiDamageBonus() const;

    bool hasDiscoveredAllJingis() const;
    bool canDiscoverJingi() const;
    bool canLevelUpJingi(const Jingi& jingi) const;

    void discoverJingi();
    void levelUpJingi(Jingi& jingi);
    void salvageJingi(Jingi& jingi);

    std::vector<Jingi> jingis; // in file order; never resized after the restore

protected:
    explicit FighterJingis(Fighter& fighter) : FighterUnit(fighter) {}

private:
    struct Target {
        double* field;
        double neutral;
    };

    std::vector<Target> findTargets(const JingiEffect& effect);
    void applyJingi(const Jingi& jingi);
    void removeJingiEffect(const Jingi& jingi);
};

} // namespace morvane
