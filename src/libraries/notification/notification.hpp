#pragma once

#include "libraries/network/network.hpp"
#include "platform/core/json.hpp"
#include "platform/services/push_service.hpp"

namespace morvane {

class Alerts;
class Loadsave;
class Network;
class Print;
struct Config;
struct DeviceFacts;

// Connects the installation to push messages: it registers with the app server, tags the device as the answer
// says, and shows the messages that the player opens.
class Notification {
public:
    struct Services {
        const Config& config;
        const DeviceFacts& device;
        const Print& print;
        Loadsave& loadsave;
        Network& network;
        PushService& push;
        Alerts& alerts;
    };

    // The server's answer, kept as it came.
    static constexpr std::string_view FILE_NAME = "info.json";

    explicit Notification(const Services& services) : services_(services) {}

    // With neither of the push service's two settings, the service is not started. Throws if only one is
    // given.
    void init();

private:
    void startPushService();
    void receive(const Network::Reply& reply);
    void retag(const Json& tags);
    void showOpened(const PushService::Message& message) const;

    Services services_;
    bool is_initialized_ = false;
    Scope jobs_;
};

} // namespace morvane
