/*
 * Simulates the particles of one emitter and draws each as a textured box. Time is cut into short
 * steps; in each, the living particles move, new ones are born, and the expired are erased, in
 * that order. All random numbers are rolled at birth, so drawing and flight leave the generator
 * alone. Size, rotation and colour are not stored as they change but worked out from age when
 * drawn.
 */
#include "platform/display/particles/particle_system.hpp"

#include <cmath>

namespace morvane {

namespace {

constexpr Seconds LongestStep = 1.0 / 30;

} // namespace

ParticleSystem::ParticleSystem(std::shared_ptr<const EmitterParameters> parameters, std::uint64_t seed)
    : parameters_(std::move(parameters)), random_(seed) {}

void ParticleSystem::advance(Seconds elapsed) {
    const Seconds longestLife = parameters_->life.middle + std::abs(parameters_->life.variance);
    // Nothing born longer ago than the longest life can still be alive, so that time is skipped.
    // With a longest life of 2 and 10 elapsed, 8 go straight to the emitter's clock, so that its
    // duration still runs out, and 2 are simulated.
    if (elapsed > longestLife) {
        particles_.clear();
        if (emittingFor_)
            *emittingFor_ += elapsed - longestLife;
        elapsed = longestLife;
    }
    for (; elapsed > 0; elapsed -= LongestStep) {
        const auto step = static_cast<float>(std::min(elapsed, LongestStep));
        for (Particle& particle : particles_)
            move(particle, step);
        // Comes after the move, since emit already moves each newborn by its own share of the
        // step.
        emit(step);
        // Comes after emit, which can yield particles already past their life. Survivors have a
        // life above 0, so draw and colorOf can divide by it.
        std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.life; });
    }
}

void ParticleSystem::draw(Canvas& canvas, const Pen& pen, const Texture& texture) const {
    const float aspect = texture.size().height / texture.size().width;
    // One unit wide, so a particle's size is its width on screen. A 64 by 32 texture gives a
    // height of 0.5, from -0.25 to 0.25.
    const Rect box{-0.5F, -aspect / 2, 0.5F, aspect / 2};
    const Blend blend = pen.blend == Blend::Normal ? parameters_->blend : pen.blend;
    for (const Particle& particle : particles_) {
        const float size = mix(particle.startSize, particle.endSize, particle.age / particle.life);
        const float rotation = particle.rotation + particle.spin * particle.age;
        const Pen own{pen.transform * Transform::of(particle.position, rotation, size, size),
                      pen.color * colorOf(particle), blend};
        own.drawRect(canvas, &texture, box);
    }
}

float ParticleSystem::roll(Varied number) {
    return number.middle + number.variance * static_cast<float>(2 * random_.unit() - 1);
}

ParticleSystem::Particle ParticleSystem::create() {
    const EmitterParameters& p = *parameters_;
    const float startSize = std::max(roll(p.startSize), 0.0F);
    const Point heading = direction(roll(p.angle));
    const auto [red, green, blue] = p.colorVariance;
    // Braced initialisers run in order, so the rolls follow a fixed sequence; moving one changes
    // what a given seed produces.
    return {.age = 0,
            .life = roll(p.life),
            .position = {roll(p.x), roll(p.y)},
            .velocity = heading * roll(p.speed),
            .radialAcceleration = roll(p.radialAcceleration),
            .tangentialAcceleration = roll(p.tangentialAcceleration),
            .startSize = startSize,
            .endSize = p.endSize ? std::max(roll(*p.endSize), 0.0F) : startSize,
            .rotation = roll(p.rotation),
            .spin = roll(p.spin),
            .colorShift = {roll({0, red}), roll({0, green}), roll({0, blue})}};
}

void ParticleSystem::emit(float elapsed) {
    if (!emittingFor_)
        return;
    // A negative duration never ends. Otherwise only the part of the step inside the duration
    // counts, and once it is over the negative remainder is clamped to 0.
    const Seconds left = parameters_->duration < 0 ? elapsed : parameters_->duration - *emittingFor_;
    *emittingFor_ += elapsed;
    // At a rate of 100, a step of 0.02 adds 2 to an owed 0.5. Two particles are born, 0.015 and
    // 0.005 seconds old, and 0.5 is carried over.
    owed_ += parameters_->rate * static_cast<float>(std::clamp<Seconds>(left, 0, elapsed));
    while (owed_ >= 1) {
        owed_ -= 1;
        // Each has flown since the moment it fell due, or they would leave in clumps, one to a frame.
        move(particles_.emplace_back(create()), owed_ / parameters_->rate);
    }
}

void ParticleSystem::move(Particle& particle, float elapsed) const {
    Point acceleration = parameters_->gravity;
    // A particle exactly at the origin has no outward direction, and dividing by its distance
    // would spoil its position for good.
    if (const float distance = length(particle.position); distance > 0) {
        const Point outward = particle.position * (1 / distance);
        acceleration += outward * particle.radialAcceleration;
        acceleration += Point{-outward.y, outward.x} * particle.tangentialAcceleration;
    }
    // Exponential drag slows by the same share however the time is cut into steps, and cannot
    // reverse the velocity as a plain subtraction could.
    particle.velocity = (particle.velocity + acceleration * elapsed) * std::exp(-parameters_->drag * elapsed);
    particle.position += particle.velocity * elapsed;
    particle.age += elapsed;
}

Color ParticleSystem::colorOf(const Particle& particle) const {
    const std::vector<Color>& stops = parameters_->colors;
    const std::size_t last = stops.size() - 1;
    // With three stops, a quarter of the life gives place 0.5, halfway between the first two. The
    // index after it is capped at the last stop, which also covers a list of one.
    const float place = particle.age / particle.life * static_cast<float>(last);
    const auto stop = static_cast<std::size_t>(place);
    const Color color = mix(stops[stop], stops[std::min(stop + 1, last)], place - static_cast<float>(stop));
    const auto shifted = [](float level, float shift) { return std::clamp(level + shift, 0.0F, 1.0F); };
    const auto [red, green, blue] = particle.colorShift;
    return {shifted(color.r, red), shifted(color.g, green), shifted(color.b, blue), color.a};
}

} // namespace morvane
