#pragma once

#include "models/bonus.hpp"
#include "platform/core/game_clock.hpp"

namespace morvane {

class Fighter;

// What the pigeon and the phoenix have in common: a tick that may send a bonus while there is room on screen.
// The stage and the counters that decide its content are the fighter's, read at that moment.
class BonusSpawner : public EventDispatcher {
public:
    virtual ~BonusSpawner() = default;

    // Bonuses on screen stay, and their lifetimes run on.
    void stopCreation() { creationTimer_.cancel(); }
    void disappearAll();
    void reset();

    std::vector<std::shared_ptr<Bonus>> appearingBonuses;
    double appearRate; // chance per tick, from 0 to 1
    double lightMagnification = 1;

protected:
    BonusSpawner(const Fighter& fighter, std::size_t capacity, double appearRate);

    void start(Milliseconds period);
    // Whether the run has come far enough for the rarer gifts.
    bool isSeasoned() const;
    // The stage from which a first run counts as seasoned.
    static constexpr int SeasonedStage = 35;

    const Fighter& fighter_;

private:
    // Null when there is nothing to send yet.
    virtual std::shared_ptr<Bonus> draw() const = 0;
    virtual void announce(const std::shared_ptr<Bonus>& bonus) = 0;
    void tick();

    const std::size_t capacity_;
    const double initialAppearRate_;
    Handle creationTimer_;
};

} // namespace morvane
