#pragma once

#include "models/bonus_spawner.hpp"

namespace morvane {

// Sends the pigeons, and makes the bonuses of the watch-video buttons.
class BonusCreator final : public BonusSpawner {
public:
    explicit BonusCreator(const Fighter& fighter);

    void startCreation(Milliseconds period, bool hasUnlockedBusho = false);
    // Null for any type but lights, crystals and MP.
    std::shared_ptr<Bonus> createWithAd(BonusType type) const;

    bool isMpBonusEnabled = false;
    bool isUnlockedBusho = false;

private:
    std::shared_ptr<Bonus> draw() const override;
    void announce(const std::shared_ptr<Bonus>& bonus) override;
    std::shared_ptr<Bonus> drawLight() const;

    bool hadUnlockedBushoAtStart_ = false;
};

} // namespace morvane
