#pragma once

#include "views/ui/popup.hpp"

namespace morvane {

// What the popups of a piece of equipment and of a treasure share. Each shows either a find, which the battle
// screen takes away again, or something owned, which the player can part with.
class PossessionPopup : public Popup {
public:
    PossessionPopup(Group& parent, const Context& context, const std::string& picture);

protected:
    // By its left end.
    void addCaption(Point place, std::string text, const Lettering& lettering);
    void addName(float y, std::string_view name, float size);
    // Just before the battle screen closes a find.
    void fadeCaptionsLater();
    // The first answer parts with it and closes the popup; the second leaves everything as it is.
    void askToPart(std::string question, std::vector<std::string> answers, Callback part);

    Group& artwork; // behind the captions

private:
    Group& captions_;
};

} // namespace morvane
