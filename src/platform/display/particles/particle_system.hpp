#pragma once

#include "platform/core/game_clock.hpp"
#include "platform/core/random.hpp"
#include "platform/display/particles/emitter_parameters.hpp"

namespace morvane {

// The births, flights and deaths of one emitter's particles, in the emitter's coordinates. It has a generator
// of its own, so that how often it is drawn has no bearing on the game's luck.
class ParticleSystem {
public:
    ParticleSystem(std::shared_ptr<const EmitterParameters> parameters, std::uint64_t seed);

    // Starting begins the emitter's duration anew. Stopping lets the living particles live out their time.
    void start() { emittingFor_ = 0; }
    void stop() { emittingFor_.reset(); }

    // However long the time, no more than one lifetime of it is simulated.
    void advance(Seconds elapsed);
    void draw(Canvas& canvas, const Pen& pen, const Texture& texture) const;

private:
    struct Particle {
        float age;
        float life;
        Point position;
        Point velocity;
        float radialAcceleration;
        float tangentialAcceleration;
        float startSize;
        float endSize;
        float rotation;
        float spin;
        std::array<float, 3> colorShift;
    };

    float roll(Varied number);
    Particle create();
    void emit(float elapsed);
    void move(Particle& particle, float elapsed) const;
    Color colorOf(const Particle& particle) const;

    std::shared_ptr<const EmitterParameters> parameters_;
    Random random_;
    std::vector<Particle> particles_;
    std::optional<Seconds> emittingFor_ = 0;
    float owed_ = 0; // the fraction of a particle that is due
};

} // namespace morvane
