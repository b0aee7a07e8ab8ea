/*
 * Answers the calls of the push service from memory: both queries reply through the game clock,
 * and opened messages reach their listener through a signal.
 */
#include "libraries/notification/stand_in_push.hpp"

namespace morvane {

Handle StandInPush::start(const std::string& /*applicationKey*/, const std::string& /*senderNumber*/,
                          std::function<void(const Message&)> onOpened) {
    return opened_.connect(std::move(onOpened));
}

Handle StandInPush::onIdAvailable(std::function<void(const std::string&)> listener) {
    return clock_.after(0, [listener = std::move(listener)] { listener("stand-in"); });
}

Handle StandInPush::getTags(std::function<void(const Tags&)> listener) {
    // The tags are read when the callback runs, so changes made between the request and its answer
    // are included.
    return clock_.after(0, [this, listener = std::move(listener)] { listener(tags_); });
}

void StandInPush::deleteTags(const std::vector<std::string>& names) {
    for (const std::string& name : names)
        tags_.erase(name);
}

void StandInPush::sendTags(const Tags& tags) {
    for (const auto& [name, value] : tags)
        tags_[name] = value;
}

} // namespace morvane
