/*
 * Merges the server's ad entries into the default table of services and draws a network for the
 * rewarded video. read() has to come first, since selectVideo() draws from the list that it fills
 * and overwrites the service it noted.
 */
#include "libraries/ads/ad_configuration.hpp"

#include "libraries/ads/ads_object.hpp"
#include "libraries/network/reply.hpp"
#include "platform/core/random.hpp"

#include <nlohmann/json.hpp>

namespace morvane {

namespace {

// Every page is loaded ahead, so there must be an end to them.
constexpr std::size_t MaxEntries = 32;

} // namespace

void AdConfiguration::read(const Json& entries) {
    // Entries are taken by position, so the caller passes an array. Ignored entries count towards
    // the limit too.
    for (std::size_t i = 0; i < std::min(entries.size(), MaxEntries); ++i) {
        const Json& entry = entries[i];
        const auto placement = textOf(entry, "type");
        const auto key = textOf(entry, "service");
        if (!placement || !key)
            continue;
        if (placement == RewardedVideo)
            video_list.push_back({*key, numberOf(entry, "rate")});
        service[*placement] = *key;
        if (const auto url = textOf(entry, "url"))
            (key == "tindle" ? inHouseUrls : webUrls)[*placement] = *url;
        named[*key] = {scalarOf(entry, "appID").value_or(""), textOf(entry, "appSignature").value_or("")};
    }
}

// Rates add up against a draw from 1 to 100: with 30 and 50, a draw of 30 takes the first, 31 to
// 80 the second, and 81 to 100 leaves the service empty.
void AdConfiguration::selectVideo(Random& random) {
    const int draw = random.between(1, 100);
    std::string& chosen = service[RewardedVideo];
    chosen.clear();
    double sum = 0;
    for (const Video& video : video_list) {
        sum += video.rate.value_or(0);
        if (video.rate && draw > sum)
            continue;
        // One without a rate stands until a later one is chosen.
        chosen = video.service;
        if (video.rate)
            return;
    }
}

std::string AdConfiguration::serviceOf(const std::string& placement) const {
    const auto found = service.find(placement);
    return found == service.end() ? "" : found->second;
}

} // namespace morvane
