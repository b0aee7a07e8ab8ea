#pragma once

#include "libraries/event_dispatcher.hpp"
#include "platform/core/json.hpp"

namespace morvane {

class Credentials;
class ModelHelper;
class Network;
struct Config;
struct DeviceFacts;

// The server has answered. What it left out is empty.
struct UserInitListener {
    static constexpr std::string_view name = "user-initListener";
    std::string shareText;
    std::string shareUrl;
};

// Who this installation is to the app server. The id is saved in "user.json", and the token, a secret, with
// the platform's credentials. Besides the event above it dispatches `RemotePopupNamed`.
class User : public EventDispatcher {
public:
    static constexpr std::string_view FILE_NAME = "user.json";

    User(const Config& config, const DeviceFacts& device, ModelHelper& modelHelper, Credentials& credentials,
         Network& network)
        : config_(config), device_(device), modelHelper_(modelHelper), credentials_(credentials),
          network_(network) {}

    // Restores the identity and announces it to the server, or without one registers. A failure is silent.
    void get();
    void save();

    // Both are empty until they are known.
    const std::string& uid() const { return uid_; }
    const std::string& token() const { return token_; }

private:
    void restore();
    // From a saved record or a reply. What it lacks stays as it is.
    void take(const Json& record);
    void receive(const Json& reply);

    const Config& config_;
    const DeviceFacts& device_;
    ModelHelper& modelHelper_;
    Credentials& credentials_;
    Network& network_;

    std::string uid_;
    bool isUidNumber_ = false;
    std::string token_;
    std::string storedToken_;
    bool isTokenInFile_ = false;
    Handle request_;
};

} // namespace morvane
