#pragma once

#include "models/claim.hpp"
#include "views/ui/popup.hpp"

namespace morvane {

class Bonus;

// A popup that offers a bonus for watching a video. However it goes away, it leaves the volume as it should
// be and pays what the player is owed.
class VideoOffer : public Popup {
public:
    // `eventName` is what its reports go by, and must be a constant.
    VideoOffer(Group& parent, const Context& context, const std::string& picture,
               std::shared_ptr<Bonus> bonus, std::string_view eventName);

protected:
    void watch();
    void decline();
    std::string describeLights(double amount) const;
    // A claim on the bonus, which the fighter honours even if the game goes away before it is called.
    Claim promiseBonus() const;

    virtual void successRewardVideo() = 0;

    const std::shared_ptr<Bonus> bonus;
    // Paid, at the latest, when the popup is removed.
    Claim owed;

private:
    void onRemove() override;
    void logEvent(std::string_view status) const;
    void restoreVolume();
    void giveUp();

    std::string_view eventName_;
    bool isHushed_ = false;
};

} // namespace morvane
