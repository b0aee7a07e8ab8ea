/*
 * Builds an advanced save by playing the model forward instead of writing save data by hand. Both
 * public functions end in `saveGame`, which opens the data folder, migrates what lies there and
 * sets up a `Fighter` on a virtual clock given `now`. The fighter gets equipment first, then
 * generals, and climbs the stages last, because the climb is measured by the damage it can do by
 * then.
 */
#include "autoplay/late_game.hpp"

#include "balance/shopper.hpp"
#include "libraries/analytics.hpp"
#include "libraries/model_helper.hpp"
#include "libraries/print.hpp"
#include "migrations/migrations.hpp"
#include "models/fighter.hpp"
#include "models/saved_files.hpp"
#include "platform/core/random.hpp"
#include "platform/core/worker.hpp"
#include "platform/desktop/desktop_folders.hpp"

namespace morvane {

namespace {

constexpr Ocho Dynasty = Ocho::Shoku;
constexpr Seconds BossFight = 10;

// Generals that this dynasty cannot unlock do not count, or `buyEverything` would wait for them
// for ever.
bool hasEveryGeneral(const Fighter& fighter) {
    return std::ranges::none_of(
        fighter.bushos, [](const Busho& busho) { return busho.isLocked() && busho.canUnlock(Dynasty); });
}

void buyEverything(Fighter& fighter) {
    // Each round hands out ten times the last sum, 1, 10, 100 and so on, so that dear generals
    // come within reach in few rounds.
    for (double income = 1; !hasEveryGeneral(fighter); income *= 10) {
        fighter.obtainLights(income);
        spendLights(fighter, Habit::Sensible);
    }
}

void collectEquipment(Fighter& fighter, Random& random) {
    for (int swords = 0, id = 1; swords < LateGameSwords; ++id) {
        Equipment piece = Equipment::getRandomly(random.between(1, Fighter::TENSEI_STAGE), random);
        piece.id = id;
        const bool isSword = piece.part == EquipmentPart::Sword;
        // Swords are all kept, but of any other part only the first piece. A skipped piece still
        // uses up its id.
        if (!isSword && fighter.equipments.contains(piece.part))
            continue;
        swords += isSword;
        fighter.obtainEquipment(piece);
        wearIfBetter(fighter, piece);
    }
}

// With `isReborn`, the late game is reborn straight away and joins the same dynasty again.
void saveGame(const std::filesystem::path& dataDir, UnixTime now, bool isReborn) {
    Files files(prepareFolders(dataDir));
    const Print print;
    Loadsave loadsave(files, print);
    ModelHelper modelHelper(loadsave);
    loadsave.finishLastSave(listSavedFiles(modelHelper));
    migrateSaves(loadsave);
    GameClock clock;
    const VirtualWallClock wallClock(clock, now);
    Random random;
    Analytics analytics;
    Worker worker;
    Fighter fighter({clock, wallClock, random, modelHelper, analytics, print, worker});

    fighter.joinOcho(Dynasty);
    for (const TutorialType type : valuesOf<TutorialType>())
        fighter.clearTutorial(type);
    fighter.getLoginBonus();
    collectEquipment(fighter, random);
    buyEverything(fighter);
    // At an estimated 500 damage a second, a boss with 4,999 is passed and one with 5,000 ends the
    // climb.
    while (fighter.stage->bossHp < estimateDps(fighter) * BossFight)
        fighter.goToNextStage();
    fighter.setMp(fighter.getMpMax());
    if (isReborn) {
        fighter.tensei();
        fighter.joinOcho(Dynasty);
    }
    fighter.settle();
    fighter.save();
    loadsave.flush();
}

} // namespace

void saveLateGame(const std::filesystem::path& dataDir, UnixTime now) {
    saveGame(dataDir, now, false);
}

void saveRebornGame(const std::filesystem::path& dataDir, UnixTime now) {
    saveGame(dataDir, now, true);
}

} // namespace morvane
