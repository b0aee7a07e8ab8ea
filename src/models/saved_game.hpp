#pragma once

#include "libraries/loadsave.hpp"

#include "models/achievement.hpp"
#include "models/bonus_setting.hpp"
#include "models/busho.hpp"
#include "models/fighter_record.hpp"
#include "models/item.hpp"
#include "models/jingi.hpp"
#include "models/killer_tech.hpp"
#include "models/stage.hpp"
#include "models/tutorial.hpp"

namespace morvane {

// The fighter's ten files, as plain records.
struct SavedGame {
    FighterRecord fighter;
    StageRecord stage;
    std::vector<BushoRecord> bushos;
    std::vector<KillerTechRecord> killerTechs;
    std::vector<ItemRecord> items;
    std::vector<Jingi> jingis;
    std::vector<AchievementRecord> achievements;
    Tutorial tutorial;
    BonusSetting bonusSetting;
    AdsSettingRecord adsSetting;

    // The copies that the game ships.
    static SavedGame loadInitial(ModelHelper& modelHelper);
    // Replaces each initial record by its saved file, if there is one that is sound and that holds only what
    // the initial data knows. A file that is not is kept aside.
    void loadSaved(ModelHelper& modelHelper);
    // Adds the check of each of the ten files: whether `loadSaved` would take it.
    static void listFiles(ModelHelper& modelHelper, Loadsave::SavedFiles& files);
    // Hands the records over: their texts are made on the writer's thread, each file's from its own record
    // alone, so the game's thread pays only for the copy.
    void save(ModelHelper& modelHelper) &&;
};

} // namespace morvane
