#pragma once

namespace morvane {

class Fighter;
class OfflineBonus;
class Reminders;

// Schedules the two reminders that call the player back, each at most once until they are cancelled.
class Notifier {
public:
    static constexpr double MIN_DURATION = 10'800; // seconds

    explicit Notifier(Reminders& reminders) : reminders_(reminders) {}

    void scheduleMpRecover(const Fighter& fighter);
    void scheduleOfflineBonus(const OfflineBonus& offlineBonus);
    void cancelAll();

private:
    Reminders& reminders_;
    bool hasMpNotification_ = false;
    bool hasBonusNotification_ = false;
};

} // namespace morvane
