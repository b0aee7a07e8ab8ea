/*
 * Runs the save migrations on files laid down in the sandbox and looks at what is left on the
 * disk. Some tests go through migrateSaves, which picks the migrations by the stored key, while
 * others call a single migration by its key. ModelTest's launch does not migrate, so each test
 * does that itself, after it has prepared its files.
 */
#include "model_test.hpp"

#include "config/config.hpp"
#include "migrations/migrations.hpp"

#include <nlohmann/json.hpp>

namespace morvane::testing {

namespace {

constexpr std::string_view VersionFile = JsonMigration::VersionFile;
// Has to move along with the count of 26 below when a migration is added.
constexpr const char* NewestKey = "20170706105501";

class Migrations : public ModelTest {
protected:
    // Writes past loadsave, straight to the disk, yet still counts as one of the operations that
    // failFrom numbers.
    void put(std::string_view file, std::string_view text) { ASSERT_FALSE(files.write(file, text)); }
    Json get(std::string_view file) { return loadsave->loadTable(file); }
    Json initial(const char* file) { return loadsave->loadTable(JsonDir + file, Folder::Resource); }
    // Leaves migrateSaves out, so the stored key has no say in whether the migration runs.
    void run(std::string_view key) { EXPECT_TRUE(listMigrations().at(key)(*loadsave)); }
};

TEST_F(Migrations, AFreshInstallOnlyStoresTheNewestKeyAndLaterStartsWriteNothing) {
    EXPECT_THAT(listMigrations(), SizeIs(26));
    EXPECT_TRUE(migrateSaves(*loadsave));
    EXPECT_EQ(get(VersionFile), NewestKey);
    // The single entry is the version file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(sandbox.folders().documents), {}), 1);
    // Sets the operation count back to 0, so the check below sees only the second start.
    files.mend();
    EXPECT_TRUE(migrateSaves(*loadsave));
    EXPECT_EQ(files.operations, 0);
}

TEST_F(Migrations, OnlyThoseAfterTheStoredKeyRun) {
    fighter->save();
    // The stored key counts as done: only later migrations run, and among them is one that removes
    // the three files below.
    loadsave->saveTable("20170612165101", VersionFile);
    migrateSaves(*loadsave);
    for (const char* removed : {"fighter.json", "bushos.json", "tutorial.json"})
        EXPECT_FALSE(files.exists(removed)) << removed;
    EXPECT_TRUE(files.exists("achievements.json"));
    EXPECT_EQ(get("ads.json")["crystalRewardedVideoInterval"], 100);
}

// The saved files serve as the sign: running the migrations from the beginning would remove
// fighter.json and bushos.json. The texts include a string cut short, a bare number and an object.
TEST_F(Migrations, AnUnreadableKeyCostsNoProgress) {
    fighter->save();
    for (const char* text : {"", "\"2017070", "20170706105501", "\"\"", "{}"}) {
        launch();
        put(VersionFile, text);
        EXPECT_TRUE(migrateSaves(*loadsave));
        EXPECT_TRUE(files.exists("fighter.json") && files.exists("bushos.json")) << text;
        EXPECT_EQ(get(VersionFile), NewestKey);
    }
}

TEST_F(Migrations, OneThatCannotWriteIsTriedAgainAtTheNextStart) {
    put(VersionFile, R"("20170616160902")");
    put("ads.json", "{}");
    // Only the first write from here on fails, as the two files put above no longer count. The
    // later ones could succeed, and still the key must not advance.
    files.failFrom(1, 1);
    EXPECT_FALSE(migrateSaves(*loadsave));
    // Mends the disk and builds a new loadsave, so the next line reads the key that was really
    // stored.
    launch();
    EXPECT_EQ(get(VersionFile), "20170616160902");
    EXPECT_TRUE(migrateSaves(*loadsave));
    EXPECT_EQ(get("ads.json")["crystalRewardedVideoInterval"], 100);
}

TEST_F(Migrations, AKeyThatCouldNotBeStoredGoesAlongWithTheNextSave) {
    files.failFrom(1);
    migrateSaves(*loadsave);
    // Comes before mend, so whatever it tries to write still fails.
    loadsave->flush();
    files.mend();
    fighter->save();
    launch();
    migrateSaves(*loadsave);
    // A migration after 20170612165101 removes this file, so its presence shows that the key was
    // stored with the save.
    EXPECT_TRUE(files.exists("fighter.json"));
}

TEST_F(Migrations, EachPatchesItsFile) {
    // Each row lays down `before` as `file`, runs the migration `key` and expects `after`. A key
    // appears once for each file it patches, and "null" stands for a table that is gone.
    const struct {
        const char* key;
        const char* file;
        const char* before;
        const char* after;
    } cases[] = {
        {"20170601104101", "fighter.json", R"({"totalKillZako": 9})", R"({"totalKillZako": 9})"},
        {"20170605164855", "fighter.json", R"({"phoenixAdCount": false})", R"({"phoenixAdCount": 0})"},
        {"20170606145455", "fighter.json", "{}", R"({"openIkusabaIds": []})"},
        {"20170601110301", "tutorial.json", R"({"a": 0, "b": 1, "c": 2})",
         R"({"a": false, "b": true, "c": true})"},
        {"20170602102801", "bushos.json",
         R"([{"id": 21, "skills": [{}, {"effect": {"targetKey": "light_amount"}}]}, {"id": 1},
             {"id": 2, "skills": [{"effect": {"targetKey": "light_amount"}}]}])",
         R"([{"id": 21, "skills": [{}, {"effect": {"targetKey": "lightMagnification"}}]}, {"id": 1},
             {"id": 2, "skills": [{"effect": {"targetKey": "light_amount"}}]}])"},
        {"20170609170404", "fighter.json", R"({"equipmentProps": {"tenTimesLightRate": 4}})",
         R"({"tenTimesLightRate": 0.01, "equipmentProps": {"tenTimesLightRate": 0}})"},
        {"20170612151901", "fighter.json", R"({"equipmentProps": {"equipmentBonus": 2, "damage": 3}})",
         R"({"jingiProps": {"jingiBonus": 2, "damage": 3}})"},
        {"20170612151901", "killer_techs.json", R"([{"equipmentProps": {"value": 2}}])",
         R"([{"jingiProps": {"value": 2}}])"},
        {"20170612151901", "equipments.json", R"([{"target": "equipment"}, {"target": "fighter"}])", "null"},
        {"20170612165101", "items.json", R"([{"name": "?", "itemNum": 3}])",
         R"([{"name": "スワイプ連撃", "itemNum": 3}])"},
        {"20170627220725", "bushos.json", R"([{"isCollected": true}, {}])",
         R"([{"isCollected": false}, {"isCollected": false}])"},
    };
    for (const auto& [key, file, before, after] : cases) {
        put(file, before);
        run(key);
        // Compares decoded values, so the spacing of the texts plays no part.
        EXPECT_EQ(get(file), decodeJson(after)) << key;
    }
    // Checked apart from the rows, because this result lands in another file than the one put:
    // equipments.json became jingis.json, and only the target "equipment" was renamed.
    EXPECT_EQ(get("jingis.json"), decodeJson(R"([{"target": "jingi"}, {"target": "fighter"}])"));
}

TEST_F(Migrations, CopiesFromTheInitialDataGoByPosition) {
    // The entries carry no id or name, so only their position can tell which initial data belongs
    // to them. The first loses typeSpecific, the sixth keeps it.
    put("killer_techs.json", R"([{"level": 2, "typeSpecific": 1}, {}, {}, {}, {}, {"typeSpecific": 1}])");
    run("20170519153101");
    const Json first = initial("killer_techs.json")[0];
    // The extra parentheses keep the commas within the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(get("killer_techs.json")[0],
              (Json{{"level", 2}, {"effect", first["effect"]}, {"levelUpCostMp", first["levelUpCostMp"]}}));
    EXPECT_EQ(get("killer_techs.json")[5]["typeSpecific"], 1);

    put("bushos.json", R"([{}, {"skills": [{}, {"isLocked": false}]}])");
    run("20170609124201");
    EXPECT_EQ(get("bushos.json")[1]["skills"][1],
              (Json{{"isLocked", false}, {"effect", initial("bushos.json")[1]["skills"][1]["effect"]}}));
}

TEST_F(Migrations, NoneChokesOnAFileOfTheWrongShape) {
    for (const char* text :
         {"{", "7", R"([1, null, {"id": 1, "skills": [3, {"effect": 4}], "equipmentProps": 5}])",
          R"({"equipmentProps": [], "skills": 1})"}) {
        for (const auto& [key, migration] : listMigrations()) {
            // Laid down anew for each migration, since the one before may have changed or removed
            // them.
            for (const char* file : {"fighter.json", "bushos.json", "killer_techs.json", "equipments.json"})
                put(file, text);
            // A false would hold the stored key back, and the same file would stop the migrations
            // again at each start.
            EXPECT_TRUE(migration(*loadsave)) << key << text;
        }
    }
}

} // namespace

} // namespace morvane::testing
