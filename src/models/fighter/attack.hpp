#pragma once

#include "models/event_types.hpp"
#include "models/fighter/unit.hpp"
#include "platform/core/game_clock.hpp"

namespace morvane {

// Taps, the generals' strikes, and the report of the damage they deal each second.
class FighterAttack : public FighterUnit {
public:
    // At the current level unless another is given; the boost is always that of the current level.
    virtual double calcSlashDamage(bool isCritical = false, std::optional<int> atLevel = {}) const;
    virtual void slash();

    void startBushosAutoAttack();
    void stopBushosAutoAttack() { autoAttackTimer_.cancel(); }

    void addDps(double damage);
    void startCalculateDps();
    void stopCalculateDps() { dpsListener_.cancel(); }

protected:
    explicit FighterAttack(Fighter& fighter) : FighterUnit(fighter) {}

    Motion drawSlashMotion() const;
    virtual void strikeWith(Busho& busho);

private:
    bool rollCritical() const;
    void reportDps();

    Handle autoAttackTimer_;
    Handle dpsListener_;
    Milliseconds prevTime_ = 0;
};

} // namespace morvane
