#pragma once

#include "models/event_types.hpp"
#include "views/ui/popup.hpp"

namespace morvane {

struct FighterGetLoginBonus;

// The login calendar. It stamps today and names the gifts, which the fighter has already been given, and can
// be closed only once the player has read that.
class LoginPopup : public Popup {
public:
    static constexpr std::string_view SceneName = "scenes/login";

    LoginPopup(Group& parent, const Context& context, const FighterGetLoginBonus& event);

private:
    void addCalendar();
    Image& addStamp(int day);
    Script showObtainAnim(Button& close, std::string message);
    std::string describe(const LoginReward& reward) const;

    int today_;
};

} // namespace morvane
