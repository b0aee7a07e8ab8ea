/*
 * Keeps the MP pool: its limit, its spending and its recovery, both by timer and for time away.
 * Every change goes through setMp, which cuts at the maximum and announces the new value.
 */
#include "models/fighter/mp.hpp"

#include "models/fighter.hpp"

#include <cmath>

namespace morvane {

double FighterMp::getMpMax() const {
    const Equipment* aura = fighter_.findWorn(EquipmentKey::MpMax);
    // A worn aura adds to the maximum and the sum is rounded down: 100 and 7.5 give 107.
    return aura ? std::floor(fighter_.mpMax + aura->getValue()) : fighter_.mpMax;
}

double FighterMp::getMpRecoverAmount() const {
    return fighter_.mpRecoverAmount + fighter_.getWornAmount(EquipmentKey::MpRecoverAmount);
}

double FighterMp::getMpRecoverDuration() const {
    // One MP per interval: 10 missing take 10 × 60000 / 1000 = 600 seconds.
    return std::ceil((getMpMax() - fighter_.mp) * MP_RECOVER_INTERVAL / 1000);
}

bool FighterMp::hasMpMoreThanOrEqualTo(double amount) const {
    return amount <= fighter_.mp;
}

void FighterMp::setMp(double value) {
    value = std::min(value, getMpMax());
    // Recovery at full MP ends here, without an event.
    if (value == fighter_.mp)
        return;
    fighter_.mp = value;
    fighter_.dispatchEvent(FighterMpChanged{value});
}

bool FighterMp::useMp(double amount) {
    if (!hasMpMoreThanOrEqualTo(amount))
        return false;
    setMp(fighter_.mp - amount);
    return true;
}

void FighterMp::recoverMpOffline(std::int64_t secondsAway) {
    // A negative time away counts as none. 150 seconds make 2.5 intervals, which give 2 MP.
    const double away = 1000 * std::max(static_cast<double>(secondsAway), 0.0);
    setMp(fighter_.mp + std::floor(away / MP_RECOVER_INTERVAL));
}

void FighterMp::startMpRecovering() {
    // A running timer is kept, so a second start neither doubles the recovery nor restarts the
    // wait.
    if (mpRecoveringTimer_.isActive())
        return;
    mpRecoveringTimer_ = fighter_.services.clock.every(MP_RECOVER_INTERVAL,
                                                       [this] { setMp(fighter_.mp + getMpRecoverAmount()); });
}

} // namespace morvane
