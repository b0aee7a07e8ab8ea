/*
 * Draws the login calendar with the earlier days already stamped, waits unseen for a moment and
 * then pops in. When the opening is over, showObtainAnim stamps today and shows a notice listing
 * the gifts of the event. The close button, disabled from the start, is enabled by the closing of
 * that notice, so the steps must run through to the end for the player to get out.
 */
#include "views/popups/popup_login.hpp"

#include "libraries/format.hpp"
#include "models/fighter.hpp"

namespace morvane {

namespace {

struct Gift {
    const char* icon;
    const char* label; // an item goes by its own name
};

// In the order of `LoginRewardKind`.
constexpr Gift Gifts[] = {{"light", "光"}, {"crystals", "英傑石"}, {"item", ""}, {"equipment", "装備"}};

constexpr int DaysInRow = 4;
constexpr Point FirstDay{-195, -70};
constexpr Size Cell{130, 200};
constexpr Milliseconds OpeningDelay = 500;

const Gift& giftOf(const LoginReward& reward) {
    return Gifts[static_cast<std::size_t>(reward.name)];
}

// Days count from 1 and fill rows of four. Day 1 is at (-195, -70); day 7 gives div(6, 4), row 1
// and column 2, so (65, 130).
Point placeOf(int day) {
    const auto [row, column] = std::div(day - 1, DaysInRow);
    return FirstDay + Point{Cell.width * static_cast<float>(column), Cell.height * static_cast<float>(row)};
}

} // namespace

LoginPopup::LoginPopup(Group& parent, const Context& context, const FighterGetLoginBonus& event)
    : Popup(parent, context, "login/popup.jpg"), today_(event.loginBonusCollectNum) {
    newLabel(card, tr("ログイン報酬"), {40, Fill::Yellow2}).at(0, -332);
    newLabel(card, tr("7日間ログインするとさらにボーナスを\n受け取ることができます。"),
             {.align = Align::Center})
        .at(0, -238);
    addCalendar();
    Button& close = addCloseButton({0, 310});
    close.isEnabled = false;

    std::string message;
    for (const LoginReward& reward : event.bonuses)
        message += "\n" + describe(reward);

    // Hidden during the delay of 500 ms, and made visible by onStart just as the movement begins;
    // otherwise the card would stand there before its own entrance.
    hidden();
    popIn().delay(OpeningDelay).onStart([this] { isVisible = true; }).then([this, &close, message] {
        run(showObtainAnim(close, message));
    });
}

void LoginPopup::addCalendar() {
    for (int day = 1; day <= LoginBonus::CycleDays; ++day) {
        const LoginBonus::Day& rewards = context.fighter.loginBonus.baseBonusData[day - 1];
        // The last day has a special icon whatever it gives. Another day shows only its first
        // gift, so its list must not be empty.
        const std::string icon = day == LoginBonus::CycleDays ? "sp" : giftOf(rewards.front()).icon;
        newImage(card, "login/icon/" + icon + ".png").at(placeOf(day));
        // Today is left out, because showObtainAnim adds that stamp with its own movement.
        if (day < today_)
            addStamp(day);
    }
}

Image& LoginPopup::addStamp(int day) {
    return newImage(card, "login/icon/getted.png").at(placeOf(day));
}

Script LoginPopup::showObtainAnim(Button& close, std::string message) {
    play("get_bonus.mp3");
    // The stamp starts transparent at five times its size and shrinks into place, overshooting a
    // little through OutBack.
    Image& stamp = addStamp(today_).faded(0).scaled(5);
    co_await stamp.tween(300).scale(1).alpha(1).ease(Ease::OutBack);
    inform("ログイン報酬", message, [&close] { close.isEnabled = true; });
}

// For an item the value is its id, not a number of pieces: 3 means one piece of item 3. For the
// other kinds the value is the amount.
std::string LoginPopup::describe(const LoginReward& reward) const {
    const std::string format = tr("%sを%s個GET!!");
    if (reward.name != LoginRewardKind::Item)
        return formatText(format, tr(giftOf(reward).label), formatNumber(reward.value));
    const auto id = static_cast<ItemId>(static_cast<int>(reward.value));
    return formatText(format, tr(context.fighter.getItemNameById(id)), "1");
}

} // namespace morvane
