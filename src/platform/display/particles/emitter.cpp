/*
 * Runs a particle system against the display's clock, but only on demand. `start` and `stop` catch
 * up before they switch, so the time already gone by is simulated in the old state.
 */
#include "platform/display/particles/emitter.hpp"

#include "platform/display/display.hpp"

#include <utility>

namespace morvane {

namespace {

constexpr int SeedCount = 1'000'000;

} // namespace

Emitter::Emitter(Group& parent, const std::shared_ptr<const EmitterParameters>& parameters)
    : Chained(parent),
      particles_(parameters, static_cast<std::uint64_t>(display().random().between(1, SeedCount))),
      simulatedUntil_(display().clock().now()) {
    // Particles take no touches, whatever lies under the finger.
    isInert = true;
    if (!parameters->textureFileName.empty())
        texture_ = display().textures().load(parameters->textureFileName);
}

Emitter& Emitter::start() {
    catchUp();
    particles_.start();
    return *this;
}

Emitter& Emitter::stop() {
    catchUp();
    particles_.stop();
    return *this;
}

void Emitter::draw(Canvas& canvas, const Pen& pen) const {
    if (!texture_)
        return;
    catchUp();
    particles_.draw(canvas, pen, *texture_);
}

void Emitter::catchUp() const {
    const Milliseconds now = display().clock().now();
    // The exchange stores the present time and yields the previous one, so no stretch of time is
    // simulated twice.
    particles_.advance((now - std::exchange(simulatedUntil_, now)) / 1000);
}

} // namespace morvane
