#pragma once

#include "views/popups/video_offer.hpp"

namespace morvane {

class HoujuOrbsView;

// The offer of the orb that a phoenix carried. It stays open after the video, to show the orb being won.
class HoujuPopup : public VideoOffer {
public:
    static constexpr std::string_view SceneName = "scenes/popup_houju";

    HoujuPopup(Group& parent, const Context& context, std::shared_ptr<Bonus> offered);

private:
    void addRewardPanel();
    std::string describeReward() const;
    void successRewardVideo() override;
    Script showAnimation();
    Script showCelebration();

    Button& watch_;
    Button& close_;
    Ref<HoujuOrbsView> orbs_;
};

} // namespace morvane
