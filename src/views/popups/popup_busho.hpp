#pragma once

#include "views/popups/character_popup.hpp"

namespace morvane {

class Busho;
struct Skill;

// A general's card as it stands at the moment of opening, with the skills and a way into the encyclopedia.
class BushoPopup : public CharacterPopup {
public:
    static constexpr std::string_view SceneName = "scenes/busho";

    // The face stays hidden while the general's price is far beyond `maxLights`, the most the player has
    // held.
    BushoPopup(Group& parent, const Context& context, Busho& busho, double maxLights);

private:
    void addZukanMark(Busho& busho);
    void addSkills(const Busho& busho);
    void drawSkill(Group& row, const Skill& skill) const;
};

} // namespace morvane
