#include "model_test.hpp"

#include "libraries/save_writer.hpp"
#include "migrations/migrations.hpp"

#include <nlohmann/json.hpp>

namespace morvane::testing {

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The late games of save_folders/, each with a lost or damaged guard: the key of the migrations, or the
// journal.
class SaveFolders : public ModelTest {
protected:
    // Starts the game's rules on a copy of the folder, as the game starts: the journal is played, then the
    // migrations run, then the fighter is restored. Gives what was said on stderr.
    std::string startOn(const fs::path& folder) {
        fighter.reset();
        modelHelper.reset();
        loadsave.reset();
        if (!folder.empty()) {
            fs::remove_all(sandbox.folders().documents);
            fs::copy(folder, sandbox.folders().documents);
        }
        ::testing::internal::CaptureStderr();
        loadsave.emplace(files, print);
        EXPECT_TRUE(migrateSaves(*loadsave));
        modelHelper.emplace(*loadsave);
        fighter.emplace(services());
        return ::testing::internal::GetCapturedStderr();
    }
};

TEST_F(SaveFolders, ALostOrDamagedGuardCostsNoProgressAndIsReported) {
    const struct {
        const char* folder;
        std::vector<std::string> said;
        const char* kept; // the damaged guard, as it was
        int stage;
    } cases[] = {
        {"key-lost", {"json_schema_version.json is missing beside a saved game"}, nullptr, 250},
        {"key-damaged",
         {"json_schema_version.json is damaged", "it is kept as json_schema_version.json.damaged"},
         JsonMigration::VersionFile.data(),
         250},
        {"journal-cut-short",
         {"save_in_progress.json is damaged (it cannot be read as JSON); it is kept as "
          "save_in_progress.json.damaged"},
         SaveWriter::JournalName.data(),
         250},
        // The sound entry lands.
        {"journal-entry-cut",
         {"the entry for \"fighter.json\" is refused, as it cannot be read as JSON",
          "it is kept as save_in_progress.json.damaged"},
         SaveWriter::JournalName.data(),
         251},
    };
    for (const auto& [name, said, kept, stageId] : cases) {
        SCOPED_TRACE(name);
        const fs::path folder = sandbox.folders().resource / "tests/models/save_folders" / name;
        const std::string reported = startOn(folder);
        for (const std::string& words : said)
            EXPECT_THAT(reported, HasSubstr(words));
        if (kept) {
            EXPECT_EQ(files.read(std::string(kept) + ".damaged"), Files({.documents = folder}).read(kept));
        }

        for (int start = 0; start < 2; ++start) {
            EXPECT_EQ(fighter->level, 978);
            EXPECT_THAT(fighter->ownedEquipments, SizeIs(5));
            EXPECT_EQ(fighter->equipments.size(), 5U);
            EXPECT_TRUE(fighter->tutorial.check(TutorialType::GameTutorial));
            EXPECT_EQ(stage().id, stageId);
            EXPECT_EQ(loadsave->loadTable(JsonMigration::VersionFile), "20170706105501");
            EXPECT_FALSE(files.exists(SaveWriter::JournalName));
            // Once mended, it is quiet.
            fighter->save();
            EXPECT_EQ(startOn({}), "");
        }
    }
}

} // namespace

} // namespace morvane::testing
