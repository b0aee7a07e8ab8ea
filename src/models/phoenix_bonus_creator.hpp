#pragma once

#include "models/bonus_spawner.hpp"

namespace morvane {

// Sends the phoenix with the next of its five orbs.
class PhoenixBonusCreator final : public BonusSpawner {
public:
    explicit PhoenixBonusCreator(const Fighter& fighter);

    void startCreation(Milliseconds period) { start(period); }

private:
    std::shared_ptr<Bonus> spawn() override;
};

} // namespace morvane
