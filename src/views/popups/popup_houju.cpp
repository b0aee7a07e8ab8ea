/*
 * Offers an orb for watching a video and stays open to play the result. The constructor builds the
 * buttons, the reward text and the orbs; after the video, successRewardVideo passes through a
 * notice to showAnimation, which claims the bonus, drops the orb and, for a full set, starts
 * showCelebration. Exactly one reward notice follows, from showAnimation or from showCelebration.
 */
#include "views/popups/popup_houju.hpp"

#include "libraries/display/touch.hpp"
#include "models/fighter.hpp"
#include "views/popups/houju_orbs.hpp"
#include "views/popups/popup_tutorial.hpp"

namespace morvane {

namespace {

constexpr Size Panel{460, 180};
constexpr Color DarkRed{0.35F, 0.03F, 0.03F};
constexpr Color Brass = Color::bytes(217, 169, 63);
constexpr Color Spent = Color::gray(0.2F);

} // namespace

HoujuPopup::HoujuPopup(Group& parent, const Context& context, std::shared_ptr<Bonus> offered)
    : VideoOffer(parent, context, "houju_popup.jpg", std::move(offered), "houju"),
      watch_(addConfirmButton({0, 268}, "動画を見て宝珠を獲得", [this] { watch(); })),
      close_(addCloseButton({0, 365}, Trigger::Began, [this] { decline(); })) {
    newLabel(card, tr("覚醒の宝珠"), {40, Fill::Yellow2}).at(0, -372);
    addRewardPanel();
    newLabel(card, tr("宝珠を集めると報酬がグレードアップします"), {20}).at(0, 195);
    orbs_ = card.add<HoujuOrbsView>(context, bonus->params.houjuNumber);
    orbs_->isInert = true;
    add<PopupTutorialView>(context, context.fighter).show(TutorialType::Phoenix);
}

void HoujuPopup::addRewardPanel() {
    Group& panel = card.add<Group>().at(0, 80);
    panel.add<Rectangle>(Panel.width, Panel.height, DarkRed).rounded(10).stroked(Brass, 2).faded(0.7F);
    newLabel(panel, tr("報酬: "), {26, Fill::Yellow2})
        .anchored(0, 0)
        .at(14 - Panel.width / 2, 10 - Panel.height / 2);
    // The Phoenix text ends each line with a break, which showAnimation needs before the closing
    // word; here it would push the centred text up by an empty row.
    std::string reward = describeReward();
    if (reward.ends_with('\n'))
        reward.pop_back();
    newLabel(panel, reward, {.size = 30, .maxWidth = 290, .align = Align::Center});
}

// A Phoenix bonus gives a line of lights and then a line for each item, ending in "×2" for two of
// it. Other types give only the lights, with no break at the end.
std::string HoujuPopup::describeReward() const {
    const Bonus::Params& params = bonus->params;
    if (bonus->type != BonusType::Phoenix)
        return describeLights(params.amount);
    std::string text = describeLights(params.lightAmount) + "\n";
    for (const auto& [id, amount] : params.items)
        text += tr(context.fighter.getItemNameById(id)) + " ×" + std::to_string(amount) + "\n";
    return text;
}

void HoujuPopup::successRewardVideo() {
    // Disabled at once, so a second video cannot be started in the 300 ms before the notice.
    watch_.isEnabled = false;
    owed = promiseBonus();
    after(300, [this] { inform("視聴完了", "", [this] { run(showAnimation()); }); });
}

Script HoujuPopup::showAnimation() {
    watch_.tint = Spent;
    close_.isEnabled = false;
    // Claimed before the first await, so the reward does not depend on the animation running to
    // its end.
    owed();
    co_await orbs_->dropNewest();
    const bool isFullSet = orbs_->isFullSet();
    if (isFullSet)
        run(showCelebration());
    co_await orbs_->flashNewest();
    if (!isFullSet)
        inform("報酬", describeReward() + tr("獲得"));
    close_.isEnabled = true;
}

Script HoujuPopup::showCelebration() {
    // Holds off touches only during the celebration itself; it is removed before the pause of two
    // seconds that precedes the notice.
    Rectangle& blocker = newBlocker(*this);
    co_await orbs_->celebrate();
    blocker.remove();
    co_await wait(2000);
    inform("宝珠大成", describeReward() + tr("獲得"));
}

} // namespace morvane
