/*
 * Plays a game into some state, saves it, starts it again from the files, and compares the JSON
 * tables or the restored objects with what was there before. The Saves fixture supplies a game
 * with progress in it, one snapshot of the ten game files and a way to change a single value on
 * disk. Files are written in the background, so several tests flush before they read, remove or
 * count anything there. The later tests bring in listeners that save or throw during an operation,
 * failing file operations and damaged files, and the last two cover records kept outside the ten
 * files.
 */
#include "model_test.hpp"

#include "config/config.hpp"
#include "models/amounts.hpp"
#include "models/review.hpp"
#include "models/setting.hpp"
#include "models/share.hpp"

#include <nlohmann/json.hpp>

#include <fstream>

namespace morvane::testing {

namespace {

// A name here is used both for the saved table and, behind JsonDir, for the shipped one, so a new
// entry needs a file in both places. It also needs a change in makeProgress(), since the first
// test expects all ten to differ from a fresh game.
constexpr std::array FighterFiles{"fighter.json", "stage.json",  "bushos.json",       "killer_techs.json",
                                  "items.json",   "jingis.json", "achievements.json", "tutorial.json",
                                  "bonus.json",   "ads.json"};

class Saves : public ModelTest {
protected:
    // Leaves a mark in every one of the ten files.
    void makeProgress() {
        // The damaged-file test tells a fallback from a sound file by level 1, stage 1 and a
        // locked first general, so the progress made here has to leave all three behind.
        fighter->joinOcho(Ocho::Shoku);
        fighter->getLoginBonus();
        jumpToStage(100);
        fighter->obtainLights(1e60);
        fighter->levelUp(600);
        for (Busho& busho : fighter->bushos) {
            busho.levelUp(1);
            busho.levelUp(400);
            // Ends when no skill is left to unlock, so it relies on an unlocked skill no longer
            // being offered.
            while (busho.getUnlockableSkill())
                fighter->unlockBushoSkill(busho);
        }
        fighter->levelUpKillerTech(tech(KillerTechId::Tomi));
        fighter->obtainItem(ItemId::Swipe, 2);
        fighter->useItem(fighter->items[0]);
        fighter->obtainJewels(2);
        fighter->discoverJingi();
        wear(EquipmentKey::BushoDamage, Rarity::Rare, 3);
        fighter->clearTutorial(TutorialType::Multiplay);
        fighter->bonusSetting.pegion.appearInterval = 1234;
        fighter->adsSetting.interstitialIsVisible = true;
    }

    // Needs a general that the fighter's present ocho can unlock, because the search result is
    // dereferenced as it is. The reference points into fighter->bushos, so a relaunch ends its
    // use.
    Busho& findUnlockable() {
        return *std::ranges::find_if(fighter->bushos,
                                     [this](const Busho& busho) { return busho.canUnlock(fighter->ocho); });
    }

    // Keyed by file name, so a path in a Json::diff of two snapshots begins with the file that
    // differs, such as /fighter.json/level. Two equal snapshots give an empty array.
    Json readAll() {
        Json all;
        for (const char* name : FighterFiles)
            all[name] = loadsave->loadTable(name);
        return all;
    }

    // The pointer is a JSON pointer: "" replaces the whole table, and a last key that is missing
    // is added, as with /2/mount. A failed ASSERT leaves this helper but not the test that called
    // it.
    void edit(const char* file, const char* pointer, const Json& value) {
        Json record = loadsave->loadTable(file);
        record[Json::json_pointer(pointer)] = value;
        ASSERT_TRUE(loadsave->saveTable(record, file));
    }
};

TEST_F(Saves, ARestoredGameSavesTheSameFilesAgain) {
    fighter->save();
    const Json fresh = readAll();
    makeProgress();
    fighter->save();
    const Json saved = readAll();
    // Without this check a file that the progress never touched would pass the comparison below
    // while proving nothing.
    for (const char* name : FighterFiles)
        EXPECT_NE(saved[name], fresh[name]) << name;

    const double appearRate = fighter->bonusCreator.appearRate;
    EXPECT_GT(appearRate, 0.5);
    // The first launch restores the saved game, the second restores what that restored game wrote
    // itself. A value that is saved with its bonus and then raised again on loading would show up
    // here as a difference.
    launch();
    saveAndLaunch();
    EXPECT_EQ(Json::diff(saved, readAll()), Json::array());
    EXPECT_EQ(fighter->bonusCreator.appearRate, appearRate) << "the pigeon's skills apply once per restore";
    EXPECT_TRUE(fighter->bonusCreator.isMpBonusEnabled);
}

// The files are written in the background, but hold the game as it was when the save was asked for.
TEST_F(Saves, WhatChangesAfterASaveWaitsForTheNextOne) {
    // The first save is flushed and serves as the reference. The second is asked for with the same
    // state and may still be under way when the progress is made, so a writer that looked at the
    // live objects would let some of it through.
    fighter->save();
    ASSERT_TRUE(loadsave->flush());
    const Json before = readAll();
    fighter->save();
    makeProgress();
    ASSERT_TRUE(loadsave->flush());
    EXPECT_EQ(Json::diff(before, readAll()), Json::array());
    // Read without a flush in between, so loadTable has to answer with the newest table even if
    // its writing has not finished.
    fighter->save();
    EXPECT_NE(readAll()["fighter.json"], before["fighter.json"]);
}

TEST_F(Saves, EveryShippedFieldIsSavedAsItCame) {
    fighter->save();
    for (const char* name : FighterFiles) {
        // The diff leads from the shipped table to the saved one. If {"id": 1} is saved as {"id":
        // 1, "level": 0}, the one change is an "add" of /level, which is fine. A changed value
        // would come out as "replace" and a lost one as "remove".
        for (const Json& change :
             Json::diff(loadsave->loadTable(JsonDir + name, Folder::Resource), loadsave->loadTable(name)))
            EXPECT_EQ(change["op"], "add") << name << change;
    }
}

TEST_F(Saves, TheCurrentEnemyComesBackWhole) {
    fell();
    fell();
    fighter->slash();
    saveAndLaunch();
    // The two felled enemies and the one still standing make 3. The whole record is compared and
    // it has no field for hit points, so the 25 expected below must be worked out again on launch.
    EXPECT_EQ(loadsave->loadTable("stage.json"),
              decodeJson(R"({"id": 1, "encounteredEnemies": 3, "totalDamage": 50})"));
    EXPECT_EQ(std::tuple(enemy().hp, stage().overwhelmRate, fighter->damage), std::tuple(25, 20, 0));

    reachBoss();
    clock.advance(10'000);
    saveAndLaunch();
    EXPECT_EQ(std::pair(enemy().type, enemy().bossTimeLeft), std::pair(EnemyType::BossM, 30.0));
}

TEST_F(Saves, TechniquesGoOnWhereTheyStopped) {
    using enum KillerTechId;
    reachBoss();
    fighter->useKillerTech(Iyashi, true);
    stage().quitBossBattleAndCreateNextEnemy();
    fighter->useKillerTech(Moukou, true);
    // Stops 200 ms before the effect runs out. After the relaunch, 100 ms more leave it in force
    // with 100 ms to go, and the next 100 ms bring it exactly to its end, where the magnification
    // is back at 1.
    clock.advance(tech(Moukou).effectDuration * 1000 - 200);
    saveAndLaunch();
    clock.advance(100);
    EXPECT_EQ(fighter->killerTechMagnification, tech(Moukou).getEffectValue());
    clock.advance(100);
    EXPECT_EQ(fighter->killerTechMagnification, 1);
    // Iyashi was used before Moukou, so a whole recovery time counted from here is enough to see
    // it usable again.
    clock.advance(tech(Iyashi).recoverDuration * 1000);
    EXPECT_EQ(tech(Iyashi).phase, KillerTechPhase::NotUsed);
}

TEST_F(Saves, ATechniqueSavedByItsOwnFinalBlowDoesNotStick) {
    scope += fighter->addEventListener<FighterKillerTechChikara>([&] { fighter->save(); });
    fighter->useKillerTech(KillerTechId::Chikara, true);
    clock.advance(1000);
    // A plain launch, not saveAndLaunch, so that the game comes back from the save which the
    // listener asked for during the blow.
    launch();
    clock.advance(100);
    EXPECT_EQ(tech(KillerTechId::Chikara).phase, KillerTechPhase::Recovering);
}

// The battle screen saves on some of the fighter's events. Whatever is saved during an operation holds the
// whole of it, so that a save taken then and no other keeps one moment of play: a save right after it changes
// nothing.
TEST_F(Saves, ASaveTakenDuringAnOperationHoldsAllOfIt) {
    // The lambdas capture this and not the fighter, so they act on the game that the loop has just
    // launched. Whatever prepare does belongs to the state before; operate alone is under test.
    const struct {
        const char* operation;
        std::function<void()> prepare;
        std::function<void()> operate;
    } cases[] = {
        {"the first unlock of a general", [this] { fighter->obtainLights(1e9); },
         [this] { fighter->levelUpBusho(findUnlockable(), 1); }},
        {"an item bought with crystals", [this] { fighter->obtainCrystals(1e6); },
         [this] { fighter->useItem(fighter->items[0]); }},
        {"the dismantling of a sacred treasure",
         [this] {
             fighter->obtainJewels(1e6);
             fighter->discoverJingi();
             fighter->obtainCrystals(1e6);
         },
         [this] { fighter->salvageJingi(*fighter->ownedJingis().front()); }},
        {"a stage boss that leaves a piece of equipment",
         [this] {
             jumpToStage(5);
             reachBoss();
         },
         [this] { fell(); }},
        {"a tap that fells it",
         [this] {
             jumpToStage(5);
             reachBoss();
             enemy().hp = 1;
         },
         [this] { fighter->slash(); }},
    };
    for (const auto& [operation, prepare, operate] : cases) {
        SCOPED_TRACE(operation);
        // Unfinished writes have to end before the folder is emptied, or a late one could put a
        // file of the previous case back.
        loadsave->flush();
        std::filesystem::remove_all(sandbox.folders().documents);
        launch();
        prepare();
        fighter->save();
        // As the battle screen does.
        scope += fighter->addEventListener<FighterCrystalsChanged>([this] { fighter->save(); });
        scope += fighter->addEventListener<FighterObtainEquipment>([this] { fighter->save(); });
        const Json before = readAll();

        operate();
        const Json saved = readAll();
        // The test has not called save() since before was read, so a difference means that a
        // listener's save went through during operate.
        EXPECT_TRUE(saved != before);
        fighter->save();
        // Had the listener's save caught, say, the crystals paid but the item not yet used, this
        // second save would add the rest and the tables would differ.
        EXPECT_TRUE(readAll() == saved);
    }
}

// A save asked for in the middle of an operation that an error then stops would keep half of it.
TEST_F(Saves, AnOperationThatAnErrorStopsIsNotSaved) {
    fighter->obtainCrystals(1e6);
    fighter->save();
    const Json before = readAll();
    // Added after the crystals are given and the reference is saved, otherwise the preparation
    // itself would throw.
    scope += fighter->addEventListener<FighterCrystalsChanged>([this] {
        fighter->save();
        throw std::runtime_error("a listener fails");
    });

    EXPECT_THROW(fighter->useItem(fighter->items[0]), std::runtime_error);
    // Waits for anything still to be written, so that a half-done save could not turn up after the
    // comparison.
    EXPECT_TRUE(loadsave->flush());
    EXPECT_TRUE(readAll() == before);
}

// Where a save that an operation held back cannot be made, the operation is done all the same, and says so.
TEST_F(Saves, ASaveThatFailsAtTheEndOfAnOperationIsSaid) {
    loadsave->flush();
    // Taken down in the reverse order of their building: the helper works on loadsave, so loadsave
    // has to go last.
    fighter.reset();
    modelHelper.reset();
    loadsave.reset();
    // Its last save is not finished, so every save throws.
    modelHelper.emplace(loadsave.emplace(files, print));
    fighter.emplace(services());
    fighter->obtainCrystals(1e6);
    scope += fighter->addEventListener<FighterCrystalsChanged>([this] { fighter->save(); });

    ::testing::internal::CaptureStderr();
    // Has to return normally, unlike the case above where the listener itself throws: here the
    // operation succeeds and the failure of the save ends as a line on stderr.
    fighter->useItem(fighter->items[0]);
    EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                ::testing::HasSubstr(
                    "the game could not be saved: a save was asked for before the last one was finished"));
    EXPECT_TRUE(fighter->items[0].isUsed());
}

TEST_F(Saves, ARebirthLandsWholeOrNotAtAllWhereverTheDiskFailsOrTheGameStops) {
    makeProgress();
    fighter->save();
    const Json before = readAll();
    loadsave->flush();
    // Comes after the flush, so that the file operations of the earlier save are not mixed with
    // those counted for the rebirth. The flush after tensei() likewise makes the count complete
    // before it is read.
    files.mend();
    fighter->tensei();
    loadsave->flush();
    const int operationCount = files.operations;
    const Json after = readAll();

    // With operation 3, the first round fails the third file operation and lets the fourth pass,
    // like a passing disk error. The second round fails the third and all that follow, as if the
    // game had stopped there.
    for (const bool isStop : {false, true}) {
        for (int operation = 1; operation <= operationCount; ++operation) {
            modelHelper->saveTogether(before);
            launch();
            files.failFrom(operation, isStop ? LargestCount : operation);
            fighter->tensei();
            launch();
            const Json found = readAll();
            // A mixture of old and new tables is wrong at any point. The old game is accepted just
            // when the very first operation fails; from the second on, the next launch has to
            // bring the rebirth to its end.
            EXPECT_TRUE(found == after || (operation == 1 && found == before))
                << operation << ", stop: " << isStop;
        }
    }
}

TEST_F(Saves, ADamagedFileIsKeptAsideAndOnlyItFallsBack) {
    // Each row spoils one value in an otherwise sound save: a wrong type, a number out of range,
    // an unknown name or a table of the wrong shape. An empty pointer stands for the whole table.
    const struct {
        const char* file;
        const char* pointer;
        Json value;
    } cases[] = {
        {"fighter.json", "", Json::array()},
        {"fighter.json", "/level", -1},
        {"fighter.json", "/level", 1.5},
        {"fighter.json", "/lights", "many"},
        {"fighter.json", "/ocho", "shin"},
        {"fighter.json", "/equipments/head/key", "mpMax"},
        {"fighter.json", "/ownedEquipments/0/name", "竹の槍"},
        {"fighter.json", "/lastLoginBonusCollectDate/month", 13},
        {"stage.json", "/id", 0},
        {"stage.json", "/id", 1e30},
        {"bushos.json", "", Json::array()},
        {"bushos.json", "/3/name", "袁紹"},
        {"bushos.json", "/3/skills/0/effect/name", "謎の技"},
        {"bushos.json", "/3/skills/0/effect/targetKey", "mpMax"},
        {"bushos.json", "/3/skills/0/effect/target", "busho_shin"},
        {"killer_techs.json", "/1/phase", "resting"},
        {"killer_techs.json", "/1/level", 16},
        {"items.json", "/0/id", 2},
        {"jingis.json", "/0/level", 1000},
        {"jingis.json", "/0/effect/id", nullptr},
        {"achievements.json", "/0/milestones", Json::array()},
        {"tutorial.json", "/boss", 1},
        {"bonus.json", "/pegion/appearInterval", -5},
        {"ads.json", "/interstitialIsVisible", "yes"},
    };
    makeProgress();
    fighter->save();
    const Json sound = readAll();
    for (const auto& [file, pointer, value] : cases) {
        SCOPED_TRACE(std::string(file) + pointer);
        // Puts all ten files right again, so that a row never meets the damage of the one before.
        modelHelper->saveTogether(sound);
        edit(file, pointer, value);
        // Read before the launch, which moves the file away; the copy must match it byte for byte.
        const auto damaged = files.read(file);
        launch();
        const std::string kept = std::string(file) + ".damaged";
        EXPECT_EQ(files.read(kept), damaged);
        // Several rows damage the same file, so the copy is removed to make sure that the next row
        // finds its own.
        files.remove(kept);
        // These three checks work in both directions. For a stage.json row the stage must be back
        // at 1, while the level is not 1 and the first general is still unlocked, which shows that
        // the sound files were kept.
        EXPECT_EQ(fighter->level == 1, file == FighterRecord::FILE_NAME);
        EXPECT_EQ(stage().id == 1, file == StageRecord::FILE_NAME);
        EXPECT_EQ(firstBusho().isLocked(), file == BushoRecord::FILE_NAME);
    }
}

TEST_F(Saves, UnknownFieldsSurviveAndMissingOnesTakeTheirInitialValues) {
    const double mpMax = fighter->mpMax;
    fighter->save();
    // The whole record becomes these three fields. The level of 7 below also shows that the empty
    // array for equipments and the unknown title do not count as damage, since a file that falls
    // back gives level 1.
    edit("fighter.json", "", decodeJson(R"({"level": 7, "equipments": [], "title": {"rank": 3}})"));
    edit("bushos.json", "/2/mount", "赤兎馬");
    launch();
    EXPECT_EQ(std::pair(fighter->level, fighter->mpMax), std::pair(7, mpMax));
    // No save() follows, so what the rebirth writes has to carry the fields that the game itself
    // does not know.
    fighter->tensei();
    EXPECT_EQ(loadsave->loadTable("fighter.json")["title"]["rank"], 3);
    EXPECT_EQ(loadsave->loadTable("bushos.json")[2]["mount"], "赤兎馬");
}

TEST_F(Saves, OverflowingAmountsAreSavedAsNumbers) {
    fighter->obtainLights(Infinite);
    fighter->levelUp(MaxLevelUpTimes);
    jumpToStage(9000);
    fighter->damageMagnification = Infinite;
    fighter->slash();
    // JSON has no notation for infinity or NaN, and nlohmann writes both as null. They have to be
    // turned into numbers before that: infinity into LargestAmount, NaN into 0.
    fighter->mp = std::nan("");
    saveAndLaunch();
    EXPECT_EQ(stage().id, 9000);
    EXPECT_EQ(std::tuple(fighter->lights, fighter->damageMagnification, fighter->mp),
              std::tuple(LargestAmount, LargestAmount, 0));
}

TEST_F(Saves, ThePlayersRecordsComeBack) {
    Setting setting(*modelHelper);
    setting.performance = false;
    setting.levelMagnification = 100;
    setting.save();
    Share share(*modelHelper);
    // The update turns Facebook off, which is why the list below is left with Twitter and Line.
    share.update(Sns::Facebook);
    share.save();
    Review review(files);
    EXPECT_FALSE(review.isReviewed);
    review.update(true);
    review.save();

    launch();
    // Built anew for each check, so the values come from the file and not from the object that
    // saved them.
    EXPECT_FALSE(Setting(*modelHelper).performance);
    EXPECT_EQ(Setting(*modelHelper).levelMagnification, 100);
    EXPECT_THAT(Share(*modelHelper).getSnsList(), ElementsAre(Sns::Twitter, Sns::Line));
    EXPECT_EQ(loadsave->loadTable("share.json")["settingShareFacebook"], false);
    EXPECT_TRUE(Review(files).isReviewed);

    // A magnification of 100 came back above, but 7 is not accepted and gives way to 1.
    edit("setting.json", "/levelMagnification", 7);
    EXPECT_EQ(Setting(*modelHelper).levelMagnification, 1);
}

// The flag is kept in a file of its own. One that is not a plain file of its size is kept aside, and not
// written over until it has been.
TEST_F(Saves, AReviewFileThatIsNotItsOwnIsKeptAside) {
    namespace fs = std::filesystem;
    const fs::path path = sandbox.folders().documents / "review.txt";
    // The oversized file holds "true" and 100 spaces, 104 bytes against a limit of 16, so its
    // beginning alone would read as a valid flag.
    const struct {
        const char* kind;
        std::function<void()> make;
        std::string reason;
    } kinds[] = {
        {"oversized", [&] { std::ofstream(path) << "true" << std::string(100, ' '); },
         "it is larger than 16 bytes"},
        {"folder", [&] { fs::create_directories(path / "inside"); }, "it is a folder"},
        {"link to nothing", [&] { fs::create_symlink(path.parent_path() / "gone", path); },
         "it is a link to nothing"},
    };
    for (const auto& [kind, make, reason] : kinds) {
        SCOPED_TRACE(kind);
        // The previous round leaves a plain review.txt and its .damaged copy, and both would get
        // in the way of the next kind.
        fs::remove_all(path);
        fs::remove_all(fs::path(path).concat(".damaged"));
        make();
        files.failFrom(1, 1); // the first attempt to move it aside
        ::testing::internal::CaptureStderr();
        Review review(files);
        EXPECT_FALSE(review.isReviewed);
        // The constructor has used up the one failing operation. save() must therefore try the
        // move again, succeed, and write "false" only then, which gives the two messages expected
        // below.
        review.save();
        EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                    ::testing::AllOf(::testing::HasSubstr("review.txt is damaged (" + reason +
                                                          ") and could not be kept aside"),
                                     ::testing::HasSubstr("review.txt is damaged (" + reason +
                                                          "); it is kept as review.txt.damaged")));
        // symlink_status looks at the link itself; a plain exists() would follow it and find
        // nothing for the link to nothing.
        EXPECT_TRUE(fs::exists(fs::symlink_status(fs::path(path).concat(".damaged"))));
        // Follows links, so the folder and the link to nothing skip the check of the contents.
        if (fs::is_regular_file(fs::path(path).concat(".damaged"))) {
            EXPECT_THAT(files.read("review.txt.damaged"), ::testing::Optional(::testing::StartsWith("true")));
        }
        EXPECT_EQ(files.read("review.txt"), "false");
    }
}

} // namespace

} // namespace morvane::testing
