#pragma once

#include "models/equipment.hpp"
#include "platform/display/group.hpp"

namespace morvane {

class Emitter;

// The particles of one aura or technique about the hero, which start, stop and leap together.
class EmitterSet : public Group {
public:
    // The aura of that piece.
    EmitterSet(Group& parent, const Equipment& aura);
    // Empty for a technique that has no lasting effect on the hero.
    EmitterSet(Group& parent, KillerTechId id);

    void start();
    void stop();
    // Follows the hero up and down through his finishing move.
    void leap();

private:
    std::vector<Emitter*> emitters_;
};

// The pictures of the finishing move, which remove themselves. At its height it shakes `field`.
void showWhirlwind(Group& hero, Node& field);

} // namespace morvane
