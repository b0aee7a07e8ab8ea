/*
 * Lists the changes that bring the JSON files of an older saved game up to date, each under its
 * key, and runs them through `JsonMigration`. General steps, such as copying a field from the
 * initial data or removing a file, stand beside functions written for one case. Those that take a
 * `Loadsave` work on a whole file and return whether they succeeded; those that take a `Json`
 * change one record or entry in place. Some steps use what an earlier one wrote, so their order
 * matters.
 */
#include "migrations/migrations.hpp"

#include "libraries/loadsave.hpp"
#include "migrations/patches.hpp"

#include <nlohmann/json.hpp>

#include <array>

namespace morvane {

namespace {

// The names that the files had at the time, which is why they are not taken from the models.
constexpr std::string_view FighterFile = "fighter.json";
constexpr std::string_view BushosFile = "bushos.json";
constexpr std::string_view KillerTechsFile = "killer_techs.json";
constexpr std::string_view ItemsFile = "items.json";
constexpr std::string_view EquipmentsFile = "equipments.json";
constexpr std::string_view TutorialFile = "tutorial.json";

// The files of a saved game, under every name that they have had.
constexpr std::array<std::string_view, 12> SavedGameFiles{
    FighterFile,         "stage.json", BushosFile,   KillerTechsFile, ItemsFile,      "jingis.json",
    "achievements.json", TutorialFile, "bonus.json", "ads.json",      EquipmentsFile, "achievement.json"};

// The cost and the effect come from the initial entry, while other fields keep their saved values.
// Erasing a key that is not there does nothing.
void refreshKillerTech(Json& saved, const Json& initial) {
    copyField(saved, initial, "levelUpCostMp");
    copyField(saved, initial, "effect");
    saved.erase("typeSpecific");
}

bool addMissingAchievements(Loadsave& loadsave) {
    // Not the "achievements.json" that a later step removes: the two names differ by one letter,
    // and both are in use here.
    constexpr std::string_view File = "achievement.json";
    return patchRecord(File, [&](Json& saved) {
        // Inserting a range leaves keys that are already there, so progress is kept: {"a":5} with
        // the initial {"a":0,"b":0} becomes {"a":5,"b":0}.
        if (const Json initial = loadInitialCopy(loadsave, File); initial.is_object())
            saved.insert(initial.begin(), initial.end());
    })(loadsave);
}

// A flag that is already false stays so, in case the game was stopped before this migration was recorded.
void turnIntoFlags(Json& record) {
    // JSON does not hold false equal to 0, so both tests are needed: 0 and false give false, 3 and
    // true give true.
    for (Json& value : record)
        value = value != 0 && value != false;
}

void renameLightSkills(Json& busho) {
    // A missing id reads as null, which equals neither number, so such an entry is left alone.
    const Json id = busho.value("id", Json());
    if ((id != 1 && id != 21) || !busho.contains("skills"))
        return;
    const Json::json_pointer key("/effect/targetKey");
    for (Json& skill : busho["skills"]) {
        // Indexing by a pointer would create the missing members, so `contains` comes first and a
        // skill without this path stays as it was.
        if (skill.contains(key) && skill[key] == "light_amount")
            skill[key] = "lightMagnification";
    }
}

// Only the effect of each paired skill is renewed; its other fields stay as saved. Without skills
// on both sides there is nothing to pair.
void refreshSkillEffects(Json& saved, const Json& initial) {
    if (!saved.contains("skills") || !initial.contains("skills"))
        return;
    pairEntries(saved["skills"], initial["skills"],
                [](Json& skill, const Json& initialSkill) { copyField(skill, initialSkill, "effect"); });
}

bool installEquipments(Loadsave& loadsave) {
    const Json initial = loadInitialCopy(loadsave, EquipmentsFile);
    // Having no initial data counts as done, while a failed save is reported as a failure. The
    // initial table is saved as it is, without a look at an earlier one.
    return initial.is_null() || loadsave.saveTable(initial, EquipmentsFile);
}

void resetTenTimesLightRate(Json& fighter) {
    fighter["tenTimesLightRate"] = 0.01;
    // The rate inside the equipment's own values is set only where that object exists, so none is
    // created for a fighter without it.
    if (const auto props = fighter.find("equipmentProps"); props != fighter.end() && props->is_object())
        (*props)["tenTimesLightRate"] = 0;
}

void renameEquipmentProps(Json& holder) {
    // The inner field goes first, because the outer rename takes away the key that it is found by:
    // {"equipmentProps":{"equipmentBonus":2}} ends as {"jingiProps":{"jingiBonus":2}}.
    if (holder.contains("equipmentProps"))
        renameField(holder["equipmentProps"], "equipmentBonus", "jingiBonus");
    renameField(holder, "equipmentProps", "jingiProps");
}

bool turnEquipmentsIntoJingis(Loadsave& loadsave) {
    Json list = loadsave.loadTable(EquipmentsFile);
    // Anything but a list leaves nothing to convert, and counts as done.
    if (!list.is_array())
        return true;
    for (Json& entry : list) {
        if (entry.contains("target") && entry["target"] == "equipment")
            entry["target"] = "jingi";
    }
    // The old file goes only after the new one was saved. If the save fails, the source is still
    // there, and converting it again gives the same list.
    return loadsave.saveTable(list, "jingis.json") && loadsave.removeFile(EquipmentsFile);
}

} // namespace

JsonMigration::Table listMigrations() {
    // Step 20170609162101 writes the equipment file that 20170612151901 turns into "jingis.json",
    // so the second must not run before the first. The entry with an empty sequence changes no
    // file, but its key still counts as known in `isMigrationKey`.
    return {
        {"20170519153101", patchEntriesFromInitial(KillerTechsFile, refreshKillerTech)},
        {"20170530230201", copyFromInitial(EquipmentsFile, {"description"})},
        {"20170531165301", copyFromInitial(ItemsFile, {"description"})},
        {"20170601104101", defaultField(FighterFile, "totalKillZako", 0)},
        {"20170601104301", addMissingAchievements},
        {"20170601110301", patchRecord(TutorialFile, turnIntoFlags)},
        {"20170602102801", patchEntries(BushosFile, renameLightSkills)},
        {"20170605164855", defaultField(FighterFile, "phoenixAdCount", 0)},
        {"20170606100301", copyFromInitial(KillerTechsFile, {"description"})},
        {"20170606145455", defaultField(FighterFile, "openIkusabaIds", Json::array())},
        {"20170606172924", defaultField(FighterFile, "lastLightRewardVideoTime", 0)},
        {"20170609124201", patchEntriesFromInitial(BushosFile, refreshSkillEffects)},
        {"20170609162101", installEquipments},
        {"20170609170404", patchRecord(FighterFile, resetTenTimesLightRate)},
        {"20170612151901",
         inOrder({removeSaved("achievements.json"), patchRecord(FighterFile, renameEquipmentProps),
                  patchEntries(KillerTechsFile, renameEquipmentProps), turnEquipmentsIntoJingis})},
        {"20170612165101", copyFromInitial(ItemsFile, {"name"})},
        {"20170613152901", inOrder({removeSaved(BushosFile), removeSaved(FighterFile)})},
        {"20170616160902", defaultField(FighterFile, "lastCrystalRewardVideoTime", 0)},
        {"20170616161002", defaultField("ads.json", "crystalRewardedVideoInterval", 100)},
        {"20170619162701", removeSaved(BushosFile)},
        {"20170620162947", removeSaved(BushosFile)},
        {"20170626093740", removeSaved(TutorialFile)},
        {"20170627220725", patchEntries(BushosFile, [](Json& busho) { busho["isCollected"] = false; })},
        {"20170701173013", removeSaved(FighterFile)},
        {"20170701191150", inOrder({})},
        {"20170706105501", removeSaved(BushosFile)},
    };
}

// The type is tested first, since `get_ref` throws for a value that is not a string. The table is
// built anew for each string asked about.
bool isMigrationKey(const Json& value) {
    return value.is_string() && listMigrations().contains(value.get_ref<const std::string&>());
}

bool migrateSaves(Loadsave& loadsave) {
    return JsonMigration(loadsave, listMigrations(), {SavedGameFiles.begin(), SavedGameFiles.end()})
        .migrate();
}

} // namespace morvane
