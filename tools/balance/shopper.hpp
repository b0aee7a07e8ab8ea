#pragma once

namespace morvane {

class Fighter;
struct Equipment;

// How a player picks the next level to buy.
enum class Habit {
    Sensible, // the most damage for the price
    Cheapest, // whatever costs least
};

inline constexpr int TapsPerSecond = 4;

// Buys generals, skills, techniques and levels for as long as the lights reach.
void spendLights(Fighter& fighter, Habit habit);
// Discovers treasures, and raises those whose next level is cheap beside the next discovery.
void spendJewels(Fighter& fighter);
// Collects the achievements' crystals and draws equipment with them.
void spendCrystals(Fighter& fighter);
// Wears the piece if it is stronger than the one in its slot.
void wearIfBetter(Fighter& fighter, const Equipment& equipment);

// Taps, with their critical hits averaged in, and the generals.
double estimateDps(const Fighter& fighter);

} // namespace morvane
