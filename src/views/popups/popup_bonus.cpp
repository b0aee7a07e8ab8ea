/*
 * Offers a reward for watching a video, worded by the bonus type. successRewardVideo() passes a
 * message and the claim to a RewardNotice and closes the popup; the notice then pays out. Offline
 * earnings differ: their plain amount is promised on opening, in `owed`, and the video raises it.
 */
#include "views/popups/popup_bonus.hpp"

#include "libraries/format.hpp"
#include "models/fighter.hpp"

#include <utility>

namespace morvane {

namespace {

constexpr float TitleSize = 42;

// Outlives the popup, to tell the player that the video is over and then to hand over the reward.
class RewardNotice : public View {
public:
    RewardNotice(Group& parent, const Context& context, const std::string& message, const Claim& reward)
        : View(parent, context) {
        // The message and the reward are copied, as the popup that made them is closed by then.
        after(300, [this, message, reward] {
            inform("視聴完了", message, [this, reward] {
                reward();
                remove();
            });
        });
    }
};

} // namespace

BonusPopup::BonusPopup(Group& parent, const Context& context, std::shared_ptr<Bonus> offered)
    : VideoOffer(parent, context, "ad_popup.jpg", std::move(offered), "pigeon") {
    std::string prompt = tr("数十秒の動画を見ると特別報酬を獲得できます");
    Text& title = newLabel(card, tr("特別報酬"), {TitleSize, Fill::Yellow1}).at(0, -372);
    if (isOffline()) {
        // Five sixths of 42 is 35, which makes room for the longer title.
        title.scaled(5.0F / 6).setText(tr("オフラインボーナス"));
        prompt = formatText(tr("光 %s 個が集まっています。動画を見てこれを3倍にしませんか？"),
                            formatNumber(bonus->params.amount));
        bonus->withAd = false;
        owed = promiseBonus();
    }

    const auto [picture, line1, line2] = describeBonus();
    newImage(card, picture).at(0, -190);
    // A lone line sits at 12; with a second one below it at 35, it moves up to -12.
    newLabel(card, line1, {.size = 30, .maxWidth = 480}).at(0, line2.empty() ? 12 : -12);
    newLabel(card, line2, {.size = 23, .maxWidth = 480}).at(0, 35);
    newLabel(card, prompt, {.size = 24, .fill = Fill::Yellow2, .width = 525, .align = Align::Center})
        .at(0, 130);
    addConfirmButton({0, 250}, "動画視聴", [this] { watch(); });
    const ButtonLook look{"btn/Small_silver_btn.png", {30, Fill::Silver1}, {0, -4}};
    card.add<Button>(look, tr("遠慮する")).at(0, 355).onPress([this] { decline(); });
    popIn();
}

bool BonusPopup::isOffline() const {
    return bonus->type == BonusType::OfflineBonus;
}

BonusPopup::Contents BonusPopup::describeBonus() const {
    const Bonus::Params& params = bonus->params;
    Fighter& fighter = context.fighter;
    switch (bonus->type) {
    case BonusType::Light: {
        // The amount serves as the budget, so the text tells how many levels these lights alone
        // would buy.
        const int levels = fighter.getMaxLevelUpTimesAndCost(MaxLevelUpTimes, params.amount).levelUpTimes;
        return {"ads/light.jpg", describeLights(params.amount),
                formatText(tr("主人公を%dレベル上げることができます"), levels)};
    }
    case BonusType::Crystal:
        return {"ads/crystal.jpg", formatText(tr("英傑石 %d 個"), params.amount),
                tr("英傑石は商店で使うことができます")};
    case BonusType::MpRecover:
        return {"ads/mp_recover.jpg", tr("MP全回復"), tr("必殺技を使うことができます")};
    case BonusType::KillerTech:
        return {"ads/midas.jpg", fighter.findKillerTechById(params.killerTechId).name,
                tr("タップするごとに光を獲得できます")};
    // Offline earnings come here too, and the empty second line leaves the first to stand alone.
    default:
        return {"ads/light.jpg", describeLights(params.amount), ""};
    }
}

void BonusPopup::successRewardVideo() {
    // The notice hangs on the display's top, not on this popup, which the next line closes. The
    // arguments are evaluated in no fixed order, so neither call may rely on the other.
    display().top().add<RewardNotice>(context, noteResidentVideo(), promiseReward());
    hideOverlay();
}

Claim BonusPopup::promiseReward() {
    if (!isOffline())
        return promiseBonus();
    bonus->withAd = true;
    // An unpaid promise is moved out, which leaves `owed` empty, so the popup no longer holds a
    // claim it has passed on.
    if (!bonus->isUsed)
        return std::exchange(owed, {});
    // The game has been away since the offer opened, and so the plain amount is paid already.
    bonus->params.rate -= 1;
    // A rate of 3 has become 2 here, which makes three shares with the one already paid.
    return promiseBonus();
}

// Starts the wait of the watch-video button that made the offer, if one did, and words its reward.
std::string BonusPopup::noteResidentVideo() const {
    if (!bonus->isResident)
        return "";
    Fighter& fighter = context.fighter;
    const DateTimeNumber time = toDateTimeNumber(context.wallClock.now());
    if (bonus->type == BonusType::Light) {
        fighter.lastLightRewardVideoTime = time;
        return formatText(tr("光を%s個手に入れました！"), formatNumber(bonus->params.amount));
    }
    // A resident bonus that isn't Light is taken to be MP recovery.
    fighter.lastMpRecoverRewardVideoTime = time;
    return tr("MPが全回復しました！");
}

} // namespace morvane
