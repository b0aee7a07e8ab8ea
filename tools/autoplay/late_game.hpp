#pragma once

#include "platform/core/wall_clock.hpp"

#include <filesystem>

namespace morvane {

inline constexpr int LateGameSwords = 200;

// Saves, in that data folder, a game some thirty hours old that was put down at `now`: every general of Shoku
// with their skills, every technique, a full set of equipment and `LateGameSwords` swords, at the first stage
// whose boss takes a while. All help has been read and the day's login bonus taken, so nothing covers the
// field. The model itself makes the save, which therefore follows the rules and the data as they change.
void saveLateGame(const std::filesystem::path& dataDir, UnixTime now);

// The same game just after its first rebirth, in the same dynasty: back at the first stage with the hero at
// level 1 and every general and technique to buy again, but with the equipment, the swords and the jewels
// that the rebirth brought.
void saveRebornGame(const std::filesystem::path& dataDir, UnixTime now);

} // namespace morvane
