#pragma once

#include "models/unknown_fields.hpp"
#include "platform/core/wall_clock.hpp"

#include <optional>

namespace morvane {

// Local time written as the number YYYYMMDDhhmmss. Pauses are added to it digit by digit: 100 is a minute.
using DateTimeNumber = std::int64_t;

DateTimeNumber toDateTimeNumber(UnixTime time);

struct AdsSettingRecord {
    static constexpr std::string_view FILE_NAME = "ads.json";

    double lightRewardedVideoInterval = 100;
    double mpRecoverRewardedVideoInterval = 100;
    std::optional<double> crystalRewardedVideoInterval;
    double offlineRewardedVideoInterval = 10'800; // seconds away
    double offlineRewardedVideoRate = 0.5;
    bool interstitialIsVisible = false;
    UnknownFields unknown;

    void describe(RecordFields& fields);
};

// The pacing of videos, as the ad configuration last gave it.
class AdsSetting : public AdsSettingRecord {
public:
    explicit AdsSetting(const WallClock& wallClock) : wallClock_(wallClock) {}

    // Takes those of its six fields for which the ad configuration has a sound value.
    void update(const Json& configuration);

    // `last` is when that video was last watched. The time left is in real seconds.
    bool checkWatchAbleLightVideo(DateTimeNumber last) const;
    bool checkWatchAbleMpRecoverVideo(DateTimeNumber last) const;
    std::int64_t getWatchAbleTimeLightVideo(DateTimeNumber last) const;
    std::int64_t getWatchAbleTimeMpRecoverVideo(DateTimeNumber last) const;

private:
    const WallClock& wallClock_;
};

} // namespace morvane
