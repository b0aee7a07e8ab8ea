#pragma once

#include "platform/services/analytics_service.hpp"

#include <initializer_list>
#include <string_view>
#include <variant>

namespace morvane {

// Reports usage events, every value as text. Without a service, as on the simulator, it drops them.
class Analytics {
public:
    struct Parameter {
        std::string_view key;
        std::variant<std::string_view, int, double, bool> value;
    };

    explicit Analytics(AnalyticsService* service = nullptr) : service_(service) {}

    void init(const AnalyticsService::Options& options);
    void logEvent(std::string_view name, std::initializer_list<Parameter> parameters);

private:
    AnalyticsService* service_;
};

} // namespace morvane
