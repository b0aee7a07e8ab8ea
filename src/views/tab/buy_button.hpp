#pragma once

#include "views/ui/button.hpp"

namespace morvane {

// Decides the pictures, the currency icon and where the lines go.
enum class BuyKind { LevelUp, JingiLevelUp, Summon, Shop };

// What a buy button says. Its texts are shown as they are.
struct Offer {
    std::string label;
    std::string price;
    std::string gain;
    bool isEnabled = true;
    Face labelFace = Face::Default;
    Face priceFace = Face::Brush;
    bool hasCurrency = true;
};

// The button at the end of a row. While enabled it swells under the finger and acts on release.
class BuyButton : public Button {
public:
    BuyButton(Group& parent, BuyKind kind, const Offer& offer, Callback action);

    // As shown, for a copy of the button that must ask the same.
    const std::string price;
};

} // namespace morvane
