#pragma once

#include "platform/core/json.hpp"
#include "platform/services/http_client.hpp"

#include <optional>

namespace morvane {

class GameClock;
class WallClock;
class Worker;

// A reply carried the URL of a popup that the server wants the player to see.
struct RemotePopupNamed {
    static constexpr std::string_view name = "remote-popup-named";
    std::string url;
};

// Form posts, which is how the game speaks to its servers.
class Network {
public:
    // In order. A field without a value is left out.
    using Fields = std::vector<std::pair<std::string, std::optional<std::string>>>;
    // A JSON object. It is null when none came, or what came was something else.
    using Reply = std::shared_ptr<const Json>;
    using Listener = std::function<void(const Reply& reply)>;

    Network(HttpClient& http, Worker& worker, GameClock& clock, const WallClock& wallClock)
        : http_(http), worker_(worker), clock_(clock), wallClock_(wallClock) {}

    // The user's token travels in a field named "token", which makes the request private.
    HttpRequest form(std::string url, const Fields& fields, std::string method = "POST") const;

    using Decoder = Json (*)(std::string_view text);

    // Posts once to the game's server, and does not look at the reply's status. The reply is decoded on the
    // worker, and let go there once the listener is done with it, since a large one costs time to build and
    // to free.
    Handle request(std::string url, const Fields& fields, Listener listener, Decoder decode = &decodeJson);
    // Sends again and again until the status is 200, and calls `onFailure` when it gives up. An attempt that
    // runs out of time ends the request without a call.
    Handle networkRequest2(HttpRequest request, HttpClient::Listener listener, Callback onFailure);
    // Decodes a reply's text on the worker and hands it to `listener`, never null, from the worker's poll; it
    // is let go on the worker once the listener is done with it.
    Handle decodeReply(std::string text, Listener listener, Decoder decode = &decodeJson);

private:
    class Reading;
    class Retries;

    HttpClient& http_;
    Worker& worker_;
    GameClock& clock_;
    const WallClock& wallClock_;
    std::vector<std::shared_ptr<Job>> readings_;
    std::vector<std::shared_ptr<Job>> retries_;
};

} // namespace morvane
