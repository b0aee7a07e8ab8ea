#pragma once

#include <map>
#include <string>

namespace morvane {

// Where usage events go. Batching and sending are the service's business, and nothing is reported back.
class AnalyticsService {
public:
    struct Options {
        std::string apiKey;
        bool crashReportingEnabled = false;
    };
    using Parameters = std::map<std::string, std::string>;

    virtual ~AnalyticsService() = default;

    virtual void init(const Options& options) = 0;
    virtual void logEvent(const std::string& name, const Parameters& parameters) = 0;
};

class NoAnalytics final : public AnalyticsService {
public:
    void init(const Options& /*options*/) override {}
    void logEvent(const std::string& /*name*/, const Parameters& /*parameters*/) override {}
};

} // namespace morvane
