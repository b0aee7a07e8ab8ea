/*
 * Decides when a rewarded video may be watched again by comparing local times written as decimal
 * numbers. The yes-or-no checks and the countdowns share isPauseOver, so a countdown reaches 0
 * exactly when the check turns true. Each call reads the wall clock anew, and update changes the
 * intervals that later calls use.
 */
#include "models/ads_setting.hpp"

#include "models/record_files.hpp"

namespace morvane {

namespace {

// These must match the names in describe; a configured field has to be entered in both places.
constexpr std::array ConfiguredKeys{"lightRewardedVideoInterval",   "mpRecoverRewardedVideoInterval",
                                    "crystalRewardedVideoInterval", "offlineRewardedVideoInterval",
                                    "offlineRewardedVideoRate",     "interstitialIsVisible"};

// Some thirty years.
constexpr std::int64_t LongestWait = std::int64_t{1} << 30;

// The end itself is still too early: after a video at 12:00:30, an interval of 100 ends the pause
// at 12:01:31. A double holds these 14-digit numbers exactly.
bool isPauseOver(UnixTime time, double interval, DateTimeNumber last) {
    return static_cast<double>(toDateTimeNumber(time)) > interval + static_cast<double>(last);
}

// The end of a pause need not be a time that exists (19:04:70, say), so the first second past it is searched
// for.
std::int64_t countSecondsLeft(UnixTime now, double interval, DateTimeNumber last) {
    // Starting below 0 lets a pause that is already over skip both loops and give 0.
    std::int64_t tooEarly = -1;
    std::int64_t enough = 0;
    // Tries 0, 1, 3, 7 and so on. For a pause with 61 seconds left it stops at 63, with 31 known
    // to be too early. If no end turns up, the result is 2147483647.
    for (; enough < LongestWait && !isPauseOver(now + enough, interval, last); enough = enough * 2 + 1)
        tooEarly = enough;
    // Halves the gap, keeping tooEarly before the end and enough past it: from 31 and 63 it tries
    // 47, 55, 59, 61 and 60, and leaves 61.
    while (enough - tooEarly > 1) {
        const std::int64_t middle = (tooEarly + enough) / 2;
        (isPauseOver(now + middle, interval, last) ? enough : tooEarly) = middle;
    }
    return enough;
}

} // namespace

DateTimeNumber toDateTimeNumber(UnixTime time) {
    const LocalTime local = toLocalTime(time);
    DateTimeNumber number = local.year;
    // Each field takes two digits, largest unit first, so that a later time is a larger number: 5
    // March 2024, 07:08:09 becomes 20240305070809.
    for (const int field : {local.month, local.day, local.hour, local.minute, local.second})
        number = number * 100 + field;
    return number;
}

void AdsSettingRecord::describe(RecordFields& fields) {
    fields.optional("lightRewardedVideoInterval", lightRewardedVideoInterval);
    fields.optional("mpRecoverRewardedVideoInterval", mpRecoverRewardedVideoInterval);
    fields.optional("crystalRewardedVideoInterval", crystalRewardedVideoInterval);
    fields.optional("offlineRewardedVideoInterval", offlineRewardedVideoInterval);
    fields.optional("offlineRewardedVideoRate", offlineRewardedVideoRate);
    fields.optional("interstitialIsVisible", interstitialIsVisible);
    fields.keepUnknown(unknown);
}

void AdsSetting::update(const Json& configuration) {
    ReplacingMembers configured;
    for (const char* key : ConfiguredKeys) {
        // A key that is absent or null is passed over, so its field keeps its present value. The
        // list only points into the configuration.
        if (const auto found = configuration.find(key); found != configuration.end() && !found->is_null())
            configured.emplace_back(key, &*found);
    }
    replaceFieldsIfSound<AdsSettingRecord>(*this, configured);
}

bool AdsSetting::checkWatchAbleLightVideo(DateTimeNumber last) const {
    return isPauseOver(wallClock_.now(), lightRewardedVideoInterval, last);
}

bool AdsSetting::checkWatchAbleMpRecoverVideo(DateTimeNumber last) const {
    return isPauseOver(wallClock_.now(), mpRecoverRewardedVideoInterval, last);
}

std::int64_t AdsSetting::getWatchAbleTimeLightVideo(DateTimeNumber last) const {
    return countSecondsLeft(wallClock_.now(), lightRewardedVideoInterval, last);
}

std::int64_t AdsSetting::getWatchAbleTimeMpRecoverVideo(DateTimeNumber last) const {
    return countSecondsLeft(wallClock_.now(), mpRecoverRewardedVideoInterval, last);
}

} // namespace morvane
