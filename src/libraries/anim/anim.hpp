#pragma once

#include "platform/display/group.hpp"
#include "platform/display/shape.hpp"

namespace morvane {

// A box of one colour over the whole screen, wherever the parent's origin is now.
Rectangle& newCover(Group& parent, Color color = Color::bytes(1, 1, 1), float alpha = 1);

// A picture that swells until it fills the screen, and then fades away.
class FadeCircle : public Group {
public:
    FadeCircle(Group& parent, Point place, const std::string& path, float scale);

    void play();
    void fadeAndRemove();
};

// The burst of rays behind a reward: two layers of `num` × `rarity` flickering rays that turn against each
// other about the middle of the screen.
Group& newEffectBg(Group& parent, int rarity = 1, int num = 4);

} // namespace morvane
