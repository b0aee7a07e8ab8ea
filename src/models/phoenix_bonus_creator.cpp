/*
 * Picks the orb and its lights from the fighter's phoenixAdCount, which runs round the five
 * factors. The last factor makes its bonus through createPhoenix, the others through
 * createPhoenixLight.
 */
#include "models/phoenix_bonus_creator.hpp"

#include "models/fighter.hpp"

#include <cmath>

namespace morvane {

namespace {

constexpr std::size_t MostPhoenixes = 1;
constexpr double PhoenixAppearRate = 1;
constexpr std::array OrbLightFactors{5, 50, 100, 200, 300};

} // namespace

PhoenixBonusCreator::PhoenixBonusCreator(const Fighter& fighter)
    : BonusSpawner(fighter, MostPhoenixes, PhoenixAppearRate) {}

std::shared_ptr<Bonus> PhoenixBonusCreator::draw() const {
    if (!isSeasoned())
        return nullptr;
    // A count of 7 gives index 2, so orb 3 and the factor 100.
    const std::size_t index = static_cast<std::size_t>(fighter_.phoenixAdCount) % OrbLightFactors.size();
    const int orb = static_cast<int>(index) + 1;
    // Rounding comes before the factor: 1.2 lights become 2, and with the factor 5 they make 10,
    // not 6.
    const double lights = std::ceil(fighter_.stage->baseLights * lightMagnification) * OrbLightFactors[index];
    if (index + 1 < OrbLightFactors.size())
        return Bonus::createPhoenixLight(lights, orb);
    return Bonus::createPhoenix(lights, orb, fighter_.services.random);
}

void PhoenixBonusCreator::announce(const std::shared_ptr<Bonus>& bonus) {
    dispatchEvent(PhoenixBonusCreatorCreateBonus{bonus});
}

} // namespace morvane
