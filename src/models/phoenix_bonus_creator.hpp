#pragma once

#include "models/bonus_spawner.hpp"

namespace morvane {

// Sends the phoenix with the next of its five orbs.
class PhoenixBonusCreator final : public BonusSpawner {
public:
    explicit PhoenixBonusCreator(const Fighter& fighter);

    void startCreation(Milliseconds period) { start(period); }

private:
    std::shared_ptr<Bonus> draw() const override;
    void announce(const std::shared_ptr<Bonus>& bonus) override;
};

} // namespace morvane
