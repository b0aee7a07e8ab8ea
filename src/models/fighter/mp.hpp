#pragma once

#include "models/fighter/unit.hpp"
#include "platform/core/game_clock.hpp"

namespace morvane {

// The MP that killer techniques cost, and its recovery.
class FighterMp : public FighterUnit {
public:
    static constexpr Milliseconds MP_RECOVER_INTERVAL = 60'000;

    double getMpMax() const;
    double getMpRecoverAmount() const;
    // Seconds until MP is full, at the pace of time away.
    double getMpRecoverDuration() const;
    bool hasMpMoreThanOrEqualTo(double amount) const;

    // Cut at the maximum.
    void setMp(double value);
    bool useMp(double amount);
    void recoverMpOffline(std::int64_t secondsAway);
    void startMpRecovering();
    void stopMpRecovering() { mpRecoveringTimer_.cancel(); }

protected:
    explicit FighterMp(Fighter& fighter) : FighterUnit(fighter) {}

private:
    Handle mpRecoveringTimer_;
};

} // namespace morvane
