/*
 * Offers a bonus for watching a video, with one code path for both kinds. A row of `Videos` gives
 * the picture, the label, the bonus and the member pointers through which `canWatch` and
 * `countDown` reach the right check and time. Every second `countDown` swaps the label and the
 * time left, while `press` asks `canWatch` anew.
 */
#include "views/tab/ad_button.hpp"

#include "libraries/format.hpp"
#include "models/fighter.hpp"
#include "platform/display/widgets/alerts.hpp"
#include "views/navigator.hpp"
#include "views/ui/button.hpp"

namespace morvane {

namespace {

struct Video {
    const char* picture;
    const char* label;
    BonusType type;
    bool (AdsSetting::*check)(DateTimeNumber) const;
    std::int64_t (AdsSetting::*timeLeft)(DateTimeNumber) const;
    DateTimeNumber FighterRecord::*lastTime;
};

// In the order of `AdButtonView::Kind`.
constexpr Video Videos[] = {
    {"tab/light.png", "光獲得", BonusType::Light, &AdsSetting::checkWatchAbleLightVideo,
     &AdsSetting::getWatchAbleTimeLightVideo, &FighterRecord::lastLightRewardVideoTime},
    {"tab/mp_recover.png", "MP回復", BonusType::MpRecover, &AdsSetting::checkWatchAbleMpRecoverVideo,
     &AdsSetting::getWatchAbleTimeMpRecoverVideo, &FighterRecord::lastMpRecoverRewardVideoTime},
};

// Half of 179 by 69, which brings the button's top left corner to the view's origin.
constexpr Point Center{179 / 2.0F, 69 / 2.0F};
constexpr Point LabelPlace{25, -1};
constexpr Lettering Label{.size = 28, .fill = Fill::Yellow2, .maxWidth = 110};
constexpr Lettering Countdown{.size = 28, .fill = Fill::Yellow2, .face = Face::Brush, .maxWidth = 110};

// The kind's number is the index: `Light` is 0 and `MpRecover` is 1. A new kind needs its row at
// the same position.
const Video& videoOf(AdButtonView::Kind kind) {
    return Videos[static_cast<std::size_t>(kind)];
}

} // namespace

AdButtonView::AdButtonView(Group& parent, const Context& context, Fighter& fighter, Kind kind)
    : View(parent, context), fighter_(fighter), kind_(kind),
      button_(add<Button>(ButtonLook{videoOf(kind).picture, Label, LabelPlace}, tr(videoOf(kind).label))),
      timeLeft_(newLabel(button_, "", Countdown).at(LabelPlace).hidden()) {
    button_.at(Center).onPress([this] { press(); }, Trigger::Release);
    every(1000, [this] { countDown(); });
}

bool AdButtonView::canWatch() const {
    const Video& video = videoOf(kind_);
    // For `Light` this comes to `adsSetting.checkWatchAbleLightVideo(lastLightRewardVideoTime)` on
    // the fighter.
    return (fighter_.adsSetting.*video.check)(fighter_.*video.lastTime);
}

void AdButtonView::press() {
    if (!canWatch()) {
        context.alerts.show({"", tr("現在動画の準備中です"), {tr("閉じる")}});
    } else if (auto bonus = fighter_.bonusCreator.createWithAd(videoOf(kind_).type)) {
        // Has to be set before the bonus is moved away to the navigator.
        bonus->isResident = true;
        context.navigator.showBonus(std::move(bonus), Modality::Modal);
    }
}

void AdButtonView::countDown() {
    // Exactly one of the two texts shows at a time, as both stand in the same place.
    button_.label.isVisible = canWatch();
    timeLeft_.isVisible = !button_.label.isVisible;
    if (!timeLeft_.isVisible)
        return;
    const Video& video = videoOf(kind_);
    const std::int64_t seconds = (fighter_.adsSetting.*video.timeLeft)(fighter_.*video.lastTime);
    timeLeft_.setText(changeSeconds(static_cast<double>(seconds)));
}

} // namespace morvane
