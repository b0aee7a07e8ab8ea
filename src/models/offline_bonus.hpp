#pragma once

#include "models/bonus.hpp"

namespace morvane {

class Fighter;
struct AdsSettingRecord;

// Turns time away into foot soldiers that the generals felled on the current stage, and into their lights.
class OfflineBonus : public EventDispatcher {
public:
    static constexpr std::int64_t LongestTimeAway = 86'400;

    explicit OfflineBonus(const Fighter& fighter) : fighter_(fighter) {}

    // The lights are announced to whoever listens at this moment, as a bonus still to be taken.
    void getLights(std::int64_t secondsAway, const AdsSettingRecord& pacing);
    // In seconds; nothing when the generals deal no damage.
    std::optional<double> getDurationToDefeat(int zakoCount) const;

private:
    std::optional<double> calcSecondsPerZako() const;

    const Fighter& fighter_;
};

} // namespace morvane
