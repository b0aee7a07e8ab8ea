#pragma once

#include "platform/core/handle.hpp"
#include "platform/core/json.hpp"

namespace morvane {

class Alerts;
class LoadingModal;
class Network;
struct Config;

// Redeems the bonus code of the URL that started the game. Only the server knows whether a user has had
// theirs.
class Yoyaku {
public:
    struct Options {
        std::string url;
        std::string uid;
        std::string token;
        Callback successListener;
    };

    Yoyaku(const Config& config, Network& network, Alerts& alerts, LoadingModal& loadingModal)
        : config_(config), network_(network), alerts_(alerts), loadingModal_(loadingModal) {}

    // Does nothing unless the URL, the id and the token are all there.
    void init(const Options& options);

private:
    void receive(const Json* reply, const Callback& successListener);
    void refuse(std::string message);

    const Config& config_;
    Network& network_;
    Alerts& alerts_;
    LoadingModal& loadingModal_;
    Handle request_;
};

} // namespace morvane
