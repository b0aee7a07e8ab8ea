#pragma once

#include "platform/core/game_clock.hpp"
#include "platform/services/push_service.hpp"

namespace morvane {

// Takes the place of the push service, which has no kit for a desktop. It keeps the device's tags for one
// run, and the only messages are those handed to `open`.
class StandInPush final : public PushService {
public:
    explicit StandInPush(GameClock& clock) : clock_(clock) {}

    Handle start(const std::string& applicationKey, const std::string& senderNumber,
                 std::function<void(const Message&)> onOpened) override;
    Handle onIdAvailable(std::function<void(const std::string&)> listener) override;
    Handle getTags(std::function<void(const Tags&)> listener) override;
    void deleteTags(const std::vector<std::string>& names) override;
    void sendTags(const Tags& tags) override;

    void open(const Message& message) const { opened_.emit(message); }

private:
    GameClock& clock_;
    Tags tags_;
    Signal<const Message&> opened_;
};

} // namespace morvane
