/*
 * Turns the sheet descriptions into sprites, frames and bars. Every path goes through `SHEET`,
 * which asks the display's textures for the picture under `SpritesDir`, and the new object is
 * added to the parent group and returned by reference.
 */
#include "config/sheets/descriptors.hpp"

#include "config/config.hpp"
#include "platform/display/display.hpp"

namespace morvane {

const Sheet& SheetDescriptor::SHEET(Display& display) const {
    return display.textures().sheet(SpritesDir + image);
}

Sprite& SheetDescriptor::addSprite(Group& parent) const {
    return parent.add<Sprite>(SHEET(parent.display()), SEQUENCE_INFO);
}

// The kind is part of every frame name: for kind 3 "walking" alternates "歩兵3-歩き1" and "歩兵3-歩き2".
// The sequence names are the same for every kind, so callers can play them without knowing it.
std::vector<Sequence> SoldierDescriptor::getSequenceInfo(int kind) {
    const std::string soldier = "歩兵" + std::to_string(kind) + "-";
    return {{"walking", {soldier + "歩き1", soldier + "歩き2"}, 1000, 0},
            {"damage_back", {soldier + "ダメージ2"}, 0, 1},
            {"damage_horizontal", {soldier + "ダメージ3"}, 0, 1},
            {"damage_upper", {soldier + "ダメージ1"}, 0, 1}};
}

Sprite& SoldierDescriptor::addSprite(Group& parent, int kind) const {
    return parent.add<Sprite>(SHEET(parent.display()), getSequenceInfo(kind));
}

// The pieces are named after kind 1 whatever soldier breaks; piece 2 is "飛び散るもの/歩兵1-飛び散る2".
Frame SoldierDescriptor::debris(Display& display, int piece) const {
    return frame(display, "飛び散るもの/歩兵1-飛び散る" + std::to_string(piece));
}

ProgressBar& BarDescriptor::addBar(Group& parent, Size size, float endWidth) const {
    const Sheet& sheet = SHEET(parent.display());
    // The keys are read by position, so they must be in the order left, middle, right.
    const auto slicesOf = [&](const Keys& keys) {
        return ThreeSlices{sheet.frame(keys[0]), sheet.frame(keys[1]), sheet.frame(keys[2])};
    };
    return parent.add<ProgressBar>(BarSlices{slicesOf(outer), slicesOf(inner)}, size, endWidth);
}

} // namespace morvane
