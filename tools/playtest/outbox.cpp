/*
 * Records what the game sends to the outside in lists, which take() hands over as one JSON object
 * and leaves empty for the next call.
 */
#include "playtest/outbox.hpp"

#include <nlohmann/json.hpp>

#include <utility>

namespace morvane {

void Outbox::schedule(const std::string& text, std::int64_t seconds) {
    reminders_.emplace_back(text, seconds);
}

void Outbox::logEvent(const std::string& name, const Parameters& parameters) {
    events_.emplace_back(name, parameters);
}

bool Outbox::launch(const std::string& url) {
    urls_.push_back(url);
    // Reports success, so the game goes on as if the address had been opened.
    return true;
}

Json Outbox::take() {
    Json sent = {{"urls", std::exchange(urls_, {})},
                 {"analytics", Json::array()},
                 {"reminders", Json::array()},
                 {"sounds", std::exchange(sounds_, {})}};
    for (const auto& [name, parameters] : std::exchange(events_, {}))
        sent["analytics"].push_back({{"name", name}, {"params", parameters}});
    for (const auto& [text, seconds] : std::exchange(reminders_, {}))
        sent["reminders"].push_back({{"text", text}, {"seconds", seconds}});
    return sent;
}

} // namespace morvane
