#pragma once

#include "platform/core/game_clock.hpp"
#include "platform/services/http_client.hpp"

namespace morvane {

struct Config;

// Takes the network's place when the game has no server, and opens no connection. It answers the request for
// the ad configuration, so that videos can be watched; every other request fails as it does offline.
class OfflineClient final : public HttpClient {
public:
    OfflineClient(GameClock& clock, const Config& config) : clock_(clock), config_(config) {}

    Handle request(HttpRequest request, Listener listener) override;
    void poll() override {}

private:
    GameClock& clock_;
    const Config& config_;
};

} // namespace morvane
