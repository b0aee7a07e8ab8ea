/*
 * Turns each value of an event into text and hands the event to the service, if there is one.
 */
#include "libraries/analytics.hpp"

#include <fmt/format.h>

namespace morvane {

void Analytics::init(const AnalyticsService::Options& options) {
    if (service_)
        service_->init(options);
}

void Analytics::logEvent(std::string_view name, std::initializer_list<Parameter> parameters) {
    if (!service_)
        return;
    AnalyticsService::Parameters texts;
    // A bool becomes "true" or "false", and 1.5 becomes "1.5".
    for (const auto& [key, value] : parameters)
        texts.emplace(key, std::visit([](auto plain) { return fmt::format("{}", plain); }, value));
    service_->logEvent(std::string(name), texts);
}

} // namespace morvane
