#pragma once

#include "platform/display/image.hpp"
#include "views/ui/label.hpp"

namespace morvane {

struct ButtonLook {
    std::string picture; // in the images folder
    Lettering lettering;
    Point labelAt;
    Point stretch{1, 1}; // of the picture alone
};

// When a button acts: on a tap, as the finger comes down, or as it lifts from the button that it came down
// on.
enum class Trigger { Tap, Began, Release };

// A picture with a label, centred on its origin. It darkens under the finger and swallows all input. For the
// swelling kind of feedback, give it no action and use `addBound`.
class Button : public Chained<Button, Group> {
public:
    Button(Group& parent, const ButtonLook& look, std::string text);

    Button& onPress(Callback action, Trigger trigger = Trigger::Tap);

    Image& face;
    Text& label;
    // A disabled button still swallows input.
    bool isEnabled = true;
};

// For a script: the next tap on the button.
Cue pressed(Button& button);

} // namespace morvane
