#pragma once

#include "models/effect.hpp"
#include "platform/display/group.hpp"

namespace morvane {

class Fighter;
class Image;
class KillerTech;
class Text;

// One technique's button, centred on its origin, with its MP cost below and its countdown over it. It
// swallows every touch, enabled or not.
class KillerTechButton : public Chained<KillerTechButton, Group> {
public:
    KillerTechButton(Group& parent, Fighter& fighter, const KillerTech& killerTech);

    // Enables or greys the button, by whether the technique can be used now.
    void changeColor();
    void showRemainingTime();

    const KillerTechId techId;

private:
    Fighter& fighter_;
    const KillerTech& killerTech_;
    Image& picture_;
    Text& cost_;
    Group& panel_;
    Image& effectVeil_;
    Image& recoveryVeil_;
    Text& caption_;
    Text& time_;
    bool isEnabled_ = false;
};

// The row of the five technique buttons.
class KillerTechButtonView : public Group {
public:
    explicit KillerTechButtonView(Group& parent);

    void createButtons(Fighter& fighter);
    void removeButtons() { removeChildren(); }
    // Null while the row is empty.
    KillerTechButton* findButtonByTechId(KillerTechId id) const;
    // Of every button.
    void changeColor();

private:
    KillerTechButton& button(std::size_t index) const { return static_cast<KillerTechButton&>(child(index)); }
};

} // namespace morvane
