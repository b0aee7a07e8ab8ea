#pragma once

#include "platform/core/wall_clock.hpp"
#include "platform/services/reminders.hpp"

#include <map>

namespace morvane {

// Reminders as desktop notifications. A desktop keeps none for a program that has ended, so the game shows
// them itself while it is minimised.
class DesktopReminders final : public Reminders {
public:
    using Show = std::function<void(const std::string& text)>;

    DesktopReminders(const WallClock& clock, Show show) : clock_(clock), show_(std::move(show)) {}

    void schedule(const std::string& text, std::int64_t seconds) override;
    void cancelAll() override { pending_.clear(); }

    void showDue();

private:
    const WallClock& clock_;
    Show show_;
    std::multimap<UnixTime, std::string> pending_;
};

// Failure, as on a desktop that shows no notifications, is only reported.
void showNotification(const std::string& title, const std::string& text, const std::string& iconPath);

} // namespace morvane
