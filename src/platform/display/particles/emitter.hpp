#pragma once

#include "platform/display/node.hpp"
#include "platform/display/particles/particle_system.hpp"

namespace morvane {

// A source of particles, which move, fade and go with the node. It emits from the moment it is made. The
// particles catch up with the clock only when they are drawn, so an emitter out of sight costs nothing.
class Emitter : public Chained<Emitter> {
public:
    Emitter(Group& parent, const std::shared_ptr<const EmitterParameters>& parameters);

    Emitter& start();
    // The particles in the air live out their time.
    Emitter& stop();

    void draw(Canvas& canvas, const Pen& pen) const override;

private:
    void catchUp() const;

    std::shared_ptr<Texture> texture_;
    mutable ParticleSystem particles_;
    mutable Milliseconds simulatedUntil_;
};

} // namespace morvane
