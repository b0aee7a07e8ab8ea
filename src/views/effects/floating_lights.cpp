/*
 * Turns each found claim into a flight of lights, or redeems it at once when the throttle refuses.
 * Whatever the source, launch starts the flight, records it in flights_ and plays the sound. That
 * list is how stopAll and clear reach flights, including those placed outside this layer.
 */
#include "views/effects/floating_lights.hpp"

#include "libraries/audio/audio.hpp"
#include "models/fighter.hpp"

namespace morvane {

namespace {

constexpr Point EnemyPlace{0, -100};
constexpr Point CounterPlace{-50, -400};
constexpr Milliseconds ZakoInterval = 300;
constexpr Milliseconds SlashInterval = 100;

} // namespace

FloatingLightsView::FloatingLightsView(Group& parent, const Context& context)
    : View(parent, context), throttle_(display().clock()) {}

// Asks the same throttle_ as newFromSlash. A refusal costs only the picture: the claim is still
// redeemed.
void FloatingLightsView::newFromZako(const Claim& claim) {
    if (throttle_.pass(ZakoInterval))
        launch(*this, claim, 5, 1, EnemyPlace);
    else
        claim();
}

void FloatingLightsView::newFromBoss(const Claim& claim) {
    launch(*this, claim, 7, 3, EnemyPlace);
}

void FloatingLightsView::newFromSlash(const Claim& claim) {
    if (throttle_.pass(SlashInterval))
        launch(*this, claim, 3, 1, {randomBetween(-200, 200), randomBetween(-200, -50)});
    else
        claim();
}

void FloatingLightsView::newFromBonus(const Claim& claim, Point origin) {
    launch(*this, claim, 10, 1, origin);
}

void FloatingLightsView::newFromChest(const Claim& claim) {
    launch(*parent(), claim, 10, 4, {0, 0});
    for (const Point start : {Point{100, -100}, Point{-100, -100}})
        launch(*parent(), context.fighter.promiseLights(0), 10, 4, start);
}

// A halted flight stays in flights_, since the landing that would remove it never comes; clear
// takes it away.
void FloatingLightsView::stopAll() {
    for (const auto& flight : flights_) {
        if (flight)
            flight->halt();
    }
}

void FloatingLightsView::clear() {
    // The chest's flights are children of the parent, so removeChildren alone would leave them.
    for (const auto& flight : flights_)
        flight.remove();
    removeChildren();
}

void FloatingLightsView::launch(Group& layer, const Claim& claim, int count, float scale, Point start) {
    // Drops the references to flights that have gone, or the list would grow with every launch.
    std::erase_if(flights_, [](const auto& flight) { return !flight; });
    const FlightPlan plan{"light.png", static_cast<double>(count), scale, start, CounterPlace};
    flights_.emplace_back(layer.add<RewardFlight>(plan, claim));
    playIfChannelAvailable(context.audio, sound("hikari.mp3"));
}

} // namespace morvane
