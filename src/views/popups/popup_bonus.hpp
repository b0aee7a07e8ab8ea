#pragma once

#include "views/popups/video_offer.hpp"

namespace morvane {

// The offer of a pigeon's box, of a watch-video button, or of tripled offline earnings. The plain earnings
// are the player's whatever becomes of the offer.
class BonusPopup : public VideoOffer {
public:
    static constexpr std::string_view SceneName = "scenes/popup_bonus";

    BonusPopup(Group& parent, const Context& context, std::shared_ptr<Bonus> offered);

private:
    struct Contents {
        const char* picture;
        std::string line1;
        std::string line2;
    };

    bool isOffline() const;
    Contents describeBonus() const;
    void successRewardVideo() override;
    Claim promiseReward();
    std::string noteResidentVideo() const;
};

} // namespace morvane
