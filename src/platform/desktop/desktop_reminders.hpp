#pragma once

#include "platform/core/lane.hpp"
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

// Desktop notifications, sent from a thread of their own: a notification service that is slow or never
// answers holds up neither the game nor its end. Failure, as on a desktop that shows no notifications, is
// only reported.
class DesktopNotifier {
public:
    DesktopNotifier(std::string title, std::string iconPath);

    void show(const std::string& text);

private:
    std::string title_;
    std::string iconPath_;
    Lane thread_;
};

} // namespace morvane
