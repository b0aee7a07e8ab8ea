#pragma once

#include "models/names.hpp"
#include "models/unknown_fields.hpp"

namespace morvane {

// The nine help topics, then the scripted first battle and the ruler's two dialogues.
// clang-format off
enum class TutorialType {
    KillerTech, Tensei, OfflineBonus, Zukan, Jingi, Phoenix, Boss, Multiplay, Equipment,
    GameTutorial, Ikusaba, Ocho
};
template <>
inline constexpr auto EnumNames<TutorialType> = std::array{
    "killerTech", "tensei", "offlineBonus", "zukan", "jingi", "phoenix", "boss", "multiplay", "equipment",
    "gameTutorial", "ikusaba", "ocho"};
// clang-format on

// Which help the player has already seen.
class Tutorial {
public:
    static constexpr std::string_view FILE_NAME = "tutorial.json";

    bool check(TutorialType type) const { return flags_[static_cast<std::size_t>(type)]; }
    void update(TutorialType type) { flags_[static_cast<std::size_t>(type)] = true; }

    void describe(RecordFields& fields);

private:
    std::array<bool, EnumNames<TutorialType>.size()> flags_{};
    UnknownFields unknown_;
};

} // namespace morvane
