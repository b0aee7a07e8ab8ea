#pragma once

#include "platform/core/handle.hpp"

#include <map>
#include <optional>
#include <string>

namespace morvane {

// Push messages: texts that the makers send to the devices that carry certain tags.
class PushService {
public:
    using Tags = std::map<std::string, std::string>;

    struct Message {
        std::string text;
        std::optional<std::map<std::string, std::string>> additionalData;
    };

    virtual ~PushService() = default;

    // `onOpened` hears of every message that the player opens.
    virtual Handle start(const std::string& applicationKey, const std::string& senderNumber,
                         std::function<void(const Message&)> onOpened) = 0;
    virtual Handle onIdAvailable(std::function<void(const std::string& playerId)> listener) = 0;

    // The answer comes later.
    virtual Handle getTags(std::function<void(const Tags&)> listener) = 0;
    virtual void deleteTags(const std::vector<std::string>& names) = 0;
    virtual void sendTags(const Tags& tags) = 0;
};

} // namespace morvane
