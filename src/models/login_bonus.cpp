#include "models/login_bonus.hpp"

#include "models/fighter_record.hpp"
#include "platform/core/random.hpp"

#include <chrono>

namespace morvane {

namespace {

// The items come from a generator that no launch has seeded, so every launch pays the same ones.
std::array<LoginBonus::Day, LoginBonus::CycleDays> drawDays() {
    Random random;
    using enum LoginRewardKind;
    const auto anyItem = [&random] {
        return LoginReward{Item, static_cast<double>(random.between(1, static_cast<int>(ItemId::MpRecover)))};
    };
    using Day = LoginBonus::Day;
    return {Day{{Light, 50}},    Day{{Crystals, 5}},
            Day{anyItem()},      Day{{Light, 100}},
            Day{{Crystals, 15}}, Day{anyItem()},
            Day{{Equipment, 1}}, Day{{Light, 50}, {Equipment, 1}, anyItem()}};
}

// By the calendar alone, so that a day of 23 or 25 hours is still one day.
std::chrono::sys_days toCalendarDay(const LocalTime& time) {
    return std::chrono::year(time.year) / time.month / time.day;
}

} // namespace

LoginBonus::LoginBonus(FighterRecord& record, const WallClock& wallClock)
    : today(toLocalTime(wallClock.now())), baseBonusData(drawDays()), record_(record) {}

const LoginBonus::Day* LoginBonus::getBonus() {
    if (!canGetBonus())
        return nullptr;
    const int collected =
        countDaysSinceCollection() == 1 ? record_.loginBonusCollectNum.value_or(0) % CycleDays : 0;
    record_.loginBonusCollectNum = collected + 1;
    record_.lastLoginBonusCollectDate = today;
    return &baseBonusData[static_cast<std::size_t>(collected)];
}

int LoginBonus::countDaysSinceCollection() const {
    if (!record_.lastLoginBonusCollectDate)
        return 1;
    return static_cast<int>(
        (toCalendarDay(today) - toCalendarDay(*record_.lastLoginBonusCollectDate)).count());
}

} // namespace morvane
