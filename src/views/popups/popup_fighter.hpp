#pragma once

#include "views/popups/character_popup.hpp"

namespace morvane {

// The hero's card, with the story of how he came to fight.
class FighterPopup : public CharacterPopup {
public:
    static constexpr std::string_view SceneName = "scenes/popup_fighter";

    FighterPopup(Group& parent, const Context& context);
};

} // namespace morvane
