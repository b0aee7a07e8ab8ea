#pragma once

#include "platform/core/json.hpp"
#include "platform/services/analytics_service.hpp"
#include "platform/services/reminders.hpp"
#include "platform/services/url_opener.hpp"

#include <vector>

namespace morvane {

// Stands in for the services through which the game reaches the outside, and keeps what it sent.
class Outbox final : public UrlOpener, public Reminders, public AnalyticsService {
public:
    void schedule(const std::string& text, std::int64_t seconds) override;
    // What was scheduled stays on record.
    void cancelAll() override {}
    void init(const Options& /*options*/) override {}
    void logEvent(const std::string& name, const Parameters& parameters) override;
    void noteSound(const std::string& name) { sounds_.push_back(name); }

    // Everything since the last call.
    Json take();

private:
    bool hasAppFor(const std::string& /*scheme*/) const override { return true; }
    bool launch(const std::string& url) override;

    std::vector<std::string> urls_;
    std::vector<std::pair<std::string, Parameters>> events_;
    std::vector<std::pair<std::string, std::int64_t>> reminders_;
    std::vector<std::string> sounds_;
};

} // namespace morvane
