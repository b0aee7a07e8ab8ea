/*
 * Answers requests through the game clock: a fixed configuration for one address, and a default
 * `HttpResponse` for others.
 */
#include "libraries/network/offline_client.hpp"

#include "config/config.hpp"

namespace morvane {

namespace {

constexpr const char* AdConfiguration = R"({
    "ads": [{"type": "rewardedVideo", "service": "unityads", "rate": 100}],
    "interstitialIsVisible": false
})";

} // namespace

Handle OfflineClient::request(HttpRequest request, Listener listener) {
    HttpResponse response;
    if (request.url == config_.UrlBase() + "ads/init.php")
        response = {HttpResponse::Ok, AdConfiguration, request.url};
    // The handle returned is that of the clock's timer, so the caller holds the pending answer as
    // it would a transfer.
    return clock_.after(0, [response, listener = std::move(listener)] { listener(response); });
}

} // namespace morvane
