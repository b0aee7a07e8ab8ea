#pragma once

#include "models/ocho.hpp"
#include "views/ui/popup.hpp"

namespace morvane {

// The card that the hero's popup and a general's share: a portrait with a few lines beside it, a story, and
// the level at which the attack next doubles.
class CharacterPopup : public Popup {
public:
    CharacterPopup(Group& parent, const Context& context);

protected:
    static void placePortrait(Image& portrait);
    // The name, level and dynasty from that height of the screen down, and any further lines below them.
    void addProfile(float top, const std::string& name, int level, std::optional<Ocho> ocho,
                    const std::vector<std::string>& more = {});
    void addStory(std::string story);
    void addNextDoubling(std::string_view format, int level);
};

} // namespace morvane
