#include "model_test.hpp"

#include "libraries/save_writer.hpp"
#include "migrations/migrations.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sys/stat.h>

namespace morvane::testing {

namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr std::string_view NewestKey = "20170706105501";

// What this process has read from files so far, by any means, as the kernel counts it.
std::uint64_t countBytesRead() {
    std::ifstream counts("/proc/self/io");
    std::string field;
    std::uint64_t count = 0;
    while (counts >> field >> count) {
        if (field == "rchar:")
            return count;
    }
    ADD_FAILURE() << "the kernel does not count what is read";
    return 0;
}

// The late games of save_folders/, each with a lost or damaged guard: the key of the migrations, or the
// journal.
class SaveFolders : public ModelTest {
protected:
    static fs::path fixture(std::string_view name) {
        return Sandbox().folders().resource / "tests/models/save_folders" / name;
    }

    // Starts the game's rules on a copy of the folder, as the game starts: the journal is played, then the
    // migrations run, then the fighter is restored. Gives what was said on stderr.
    std::string startOn(const fs::path& folder) {
        fighter.reset();
        modelHelper.reset();
        loadsave.reset();
        if (!folder.empty()) {
            fs::remove_all(sandbox.folders().documents);
            fs::copy(folder, sandbox.folders().documents, fs::copy_options::recursive);
        }
        ::testing::internal::CaptureStderr();
        modelHelper.emplace(loadsave.emplace(files, print));
        loadsave->finishLastSave(listSavedFiles(*modelHelper));
        EXPECT_TRUE(migrateSaves(*loadsave));
        fighter.emplace(services());
        return ::testing::internal::GetCapturedStderr();
    }

    // The late game at its last whole save, whatever the guard held; then saved, and started again quietly.
    void expectLateGame(int level = 978, int stageId = 250) {
        for (int start = 0; start < 2; ++start) {
            EXPECT_EQ(fighter->level, level);
            if (level == 978) {
                EXPECT_THAT(fighter->ownedEquipments, SizeIs(5));
                EXPECT_EQ(fighter->equipments.size(), 5U);
            }
            EXPECT_TRUE(fighter->tutorial.check(TutorialType::GameTutorial));
            EXPECT_EQ(stage().id, stageId);
            EXPECT_EQ(loadsave->loadTable(JsonMigration::VersionFile), NewestKey);
            EXPECT_FALSE(files.exists(SaveWriter::JournalName));
            fighter->save();
            EXPECT_TRUE(loadsave->flush());
            EXPECT_EQ(startOn({}), "");
        }
    }

    // The late game, without its journal, in the documents.
    void placeLateGame() {
        const fs::path documents = sandbox.folders().documents;
        fs::remove_all(documents);
        fs::copy(fixture("journal-folder"), documents, fs::copy_options::recursive);
        fs::remove_all(documents / SaveWriter::JournalName);
    }

    std::set<std::string> listDocuments() const {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(sandbox.folders().documents))
            names.insert(entry.path().filename());
        return names;
    }
};

TEST_F(SaveFolders, ALostOrDamagedGuardCostsNoProgressAndIsReported) {
    const std::string journal(SaveWriter::JournalName), key(JsonMigration::VersionFile);
    const struct {
        const char* folder;
        std::vector<std::string> said;
        std::string kept; // the damaged guard, as it was
    } cases[] = {
        {"key-lost", {key + " is missing beside a saved game"}, ""},
        {"key-damaged", {key + " is damaged", "it is kept as " + key + ".damaged"}, key},
        // The real key with one digit changed: the later migrations would delete the hero.
        {"key-unknown",
         {key + " is damaged (it holds none of the migration keys, so none is run again); it is kept as " +
          key + ".damaged"},
         key},
        {"journal-cut-short",
         {journal + " is damaged (it cannot be read as JSON); it is kept as " + journal + ".damaged"},
         journal},
        // Its sound entry for the stage does not land without the hero's of the same moment.
        {"journal-entry-cut",
         {journal +
          " is damaged (the entry for \"fighter.json\" is refused, as it cannot be read as JSON, so "
          "none has landed); it is kept as " +
          journal + ".damaged"},
         journal},
        {"journal-entry-misread",
         {"the entry for \"bushos.json\" is refused, as ", "so none has landed"},
         journal},
        // The first refused entry ends the reading, and is the only one said.
        {"journal-entry-stranger",
         {"the entry for \"fighter.json.damaged\" is refused, as it names no file that the game saves, so "
          "none "
          "has landed"},
         journal},
        // Played first, it would run every migration over what the rest of the journal landed.
        {"journal-key-zero",
         {"the entry for \"json_schema_version.json\" is refused, as it holds none of the migration keys"},
         journal},
        {"journal-folder",
         {journal + " is damaged (it is a folder); it is kept as " + journal + ".damaged"},
         journal},
    };
    for (const auto& [name, said, kept] : cases) {
        SCOPED_TRACE(name);
        const fs::path folder = fixture(name);
        const std::string reported = startOn(folder);
        for (const std::string& words : said)
            EXPECT_THAT(reported, HasSubstr(words));

        // Every other file is as the last whole save left it, and none has been added.
        const Files saved({.documents = folder});
        std::set<std::string> expected{key};
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            const std::string file = entry.path().filename();
            if (file == kept) {
                expected.insert(kept + ".damaged");
                EXPECT_EQ(fs::is_directory(entry), files.existsDirectory(kept + ".damaged"));
                EXPECT_EQ(files.read(kept + ".damaged"), saved.read(kept));
            } else {
                expected.insert(file);
                EXPECT_EQ(files.read(file), saved.read(file)) << file;
            }
        }
        EXPECT_EQ(listDocuments(), expected);
        expectLateGame();
    }
}

// Well-formed JSON that the file's own reader would call damaged. It used to replace a good file, which the
// reader then kept aside, so that the good one was kept nowhere.
TEST_F(SaveFolders, AJournalEntryIsPlayedOnlyIfItsReaderWouldTakeIt) {
    const struct {
        std::string file;
        std::vector<std::string> entries;
    } cases[] = {
        {"fighter.json", {"[]", R"("x")", "5", R"({"level": "abc"})"}},
        {"stage.json", {"[]", R"({"id": "abc"})"}},
        {"bushos.json", {"{}", R"([{"level": "abc"}])"}},
        {"tutorial.json", {"[]", R"({"boss": 1})"}},
        {"setting.json", {"5", R"({"levelMagnification": 7})"}},
        {"offline_record.json", {R"("x")", R"({"offlineAt": "x"})"}},
    };
    const fs::path documents = sandbox.folders().documents;
    for (const auto& [file, entries] : cases) {
        for (const std::string& entry : entries) {
            SCOPED_TRACE(file + ": " + entry);
            fs::remove_all(documents);
            fs::copy(fixture("journal-folder"), documents, fs::copy_options::recursive);
            fs::remove_all(documents / SaveWriter::JournalName);
            const auto before = files.read(file);
            std::ofstream(documents / SaveWriter::JournalName) << encodeJson(Json{{file, entry}});

            EXPECT_THAT(startOn({}), AllOf(HasSubstr(fmt::format("the entry for \"{}\" is refused", file)),
                                           HasSubstr("so none has landed")));
            EXPECT_EQ(files.read(file), before);
            EXPECT_FALSE(files.exists(file + ".damaged"));
            expectLateGame();
        }
    }
}

// A journal that the game did not write costs no more than its own text: it is judged entry by entry as it is
// read, and an entry that is not a text stops the reading where it starts, so what follows is never looked
// at. A text larger than any file that the game reads would not read back, though its reader would take it.
TEST_F(SaveFolders, APlantedJournalIsRefusedAsSoonAsAnEntryCannotLand) {
    placeLateGame();
    const std::string hero = files.read("fighter.json").value();
    std::string list = R"({"fighter.json":[)";
    for (int zeros = 0; zeros < 1 << 20; ++zeros)
        list += "0,";
    const struct {
        const char* what;
        std::string journal;
        std::string fault;
    } cases[] = {
        {"a long list, and then no JSON", list + "and then no JSON", "it is not a text"},
        {"an object", R"({"fighter.json":{"level":5},"stage.json":"{}"})", "it is not a text"},
        {"a text larger than any file",
         encodeJson(Json{{"fighter.json", hero + std::string(Loadsave::LargestFile, ' ')}}),
         fmt::format("it is larger than {} bytes", Loadsave::LargestFile)},
    };
    const fs::path documents = sandbox.folders().documents;
    for (const auto& [what, journal, fault] : cases) {
        SCOPED_TRACE(what);
        placeLateGame();
        std::ofstream(documents / SaveWriter::JournalName) << journal;

        EXPECT_THAT(
            startOn({}),
            AllOf(HasSubstr(fmt::format("the entry for \"fighter.json\" is refused, as {}, so", fault)),
                  HasSubstr("it is kept as save_in_progress.json.damaged")));
        EXPECT_TRUE(files.read("save_in_progress.json.damaged") == journal);
        EXPECT_EQ(files.read("fighter.json"), hero);
        expectLateGame();
    }
}

// A journal of a million entries that the game did not write ends at the first: nothing after it is read, and
// one line says so, with the name cut short. The journal is kept aside as it was.
TEST_F(SaveFolders, AJournalIsReadNoFurtherThanItsFirstRefusedEntry) {
    std::string unknown;
    for (int entry = 0; entry < 1'000'000; ++entry)
        unknown += fmt::format(R"(,"unknown{}.json":"x")", entry);
    const std::string longName(1 << 20, 'n');
    const struct {
        const char* what;
        std::string journal;
        std::string said;
    } cases[] = {
        {"unknown names", R"({"foo.json":"x")" + unknown + "}",
         R"(the entry for "foo.json" is refused, as it names no file that the game saves, so none has landed)"},
        {"a sound entry first", R"({"stage.json":"{\"id\":3}","foo.json":"x")" + unknown + "}",
         R"(the entry for "foo.json" is refused)"},
        {"a long name", "{\"" + longName + R"(":"x")" + unknown + "}",
         fmt::format(R"(the entry for "{}"... is refused)", longName.substr(0, 64))},
    };
    const fs::path documents = sandbox.folders().documents;
    for (const auto& [what, journal, said] : cases) {
        SCOPED_TRACE(what);
        placeLateGame();
        std::ofstream(documents / SaveWriter::JournalName) << journal;

        const std::uint64_t before = countBytesRead();
        const std::string reported = startOn({});
        EXPECT_LT(countBytesRead() - before, journal.size() / 4);
        EXPECT_THAT(reported, HasSubstr(said));
        EXPECT_EQ(std::ranges::count(reported, '\n'), 1);
        EXPECT_LT(reported.size(), 400U);
        EXPECT_EQ(fs::file_size(documents / "save_in_progress.json.damaged"), journal.size());
        expectLateGame();
    }
}

// Pipes, oversized files and links to nothing, each in place of a guard or of a saved file.
TEST_F(SaveFolders, AFileThatIsNotAPlainReadableFileIsDamagedAndNeverWaitedOn) {
    const std::vector<std::string> names{std::string(JsonMigration::VersionFile),
                                         std::string(SaveWriter::JournalName), "fighter.json", "stage.json"};
    const struct {
        const char* kind;
        std::function<void(FlakyFiles&, const fs::path&)> make;
        std::string reason;
    } kinds[] = {
        {"pipe", [](FlakyFiles&, const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         "it is not a plain file"},
        // A journal holds many files, escaped, and may be that much larger.
        {"oversized",
         [this](FlakyFiles&, const fs::path& path) {
             std::ofstream(path) << "{}";
             fs::resize_file(path, path.filename() == SaveWriter::JournalName
                                       ? SaveWriter::largestJournal(listSavedFiles(*modelHelper)) + 1
                                       : Loadsave::LargestFile + 1);
         },
         "it is larger than "},
        {"link to nothing",
         [](FlakyFiles&, const fs::path& path) { fs::create_symlink(path.parent_path() / "gone", path); },
         "it is a link to nothing"},
    };
    for (const auto& [kind, make, reason] : kinds) {
        for (const std::string& name : names) {
            SCOPED_TRACE(fmt::format("{} as {}", kind, name));
            const fs::path documents = sandbox.folders().documents;
            fs::remove_all(documents);
            fs::copy(fixture("journal-folder"), documents, fs::copy_options::recursive);
            fs::remove_all(documents / SaveWriter::JournalName);
            fs::remove(documents / name);
            make(files, documents / name);

            const std::string reported = startOn({});
            files.unreadable.clear();
            files.mendReads();
            EXPECT_THAT(reported, HasSubstr(fmt::format("{} is damaged ({}", name, reason)));
            EXPECT_THAT(reported, HasSubstr(fmt::format("it is kept as {}.damaged", name)));
            EXPECT_TRUE(fs::exists(fs::symlink_status(documents / (name + ".damaged"))));
            expectLateGame(name == "fighter.json" ? 1 : 978, name == "stage.json" ? 1 : 250);
        }
    }
}

// A file that cannot be read, for want of permission or for an error of the disk that lasts, is not damaged:
// the start ends, saying why in one line, and leaves every file as it was. One that the disk gives again
// within the start's patience costs nothing.
TEST_F(SaveFolders, AFileThatCannotBeReadEndsTheStartAndChangesNothing) {
    const fs::path documents = sandbox.folders().documents;
    const auto readAll = [&documents] {
        std::map<std::string, std::optional<std::string>> contents;
        const Files saved({.documents = documents});
        for (const fs::directory_entry& entry : fs::directory_iterator(documents))
            contents.emplace(entry.path().filename(), saved.read(entry.path().filename().native()));
        return contents;
    };
    const auto start = [this] {
        fighter.reset();
        modelHelper.reset();
        loadsave.reset();
        modelHelper.emplace(loadsave.emplace(files, print));
        loadsave->finishLastSave(listSavedFiles(*modelHelper));
        migrateSaves(*loadsave);
        fighter.emplace(services());
    };
    const std::string ioError = std::make_error_code(std::errc::io_error).message();
    const struct {
        const char* kind;
        std::function<void(const std::string&)> spoil;
        std::string fault;
    } kinds[] = {
        {"forbidden", [this](const std::string& name) { files.unreadable.insert(name); },
         std::make_error_code(std::errc::permission_denied).message()},
        {"a disk that fails", [this](const std::string& name) { files.spoilReads(name, BadRead::DiskError); },
         ioError},
        // Five tries in a row, and three more after the first pause.
        {"a disk that fails for a while",
         [this](const std::string& name) { files.spoilReads(name, BadRead::DiskError, 8); }, ""},
    };
    for (const auto& [kind, spoil, fault] : kinds) {
        for (const std::string& name :
             {std::string(JsonMigration::VersionFile), std::string(SaveWriter::JournalName),
              std::string("fighter.json"), std::string("stage.json")}) {
            SCOPED_TRACE(fmt::format("{}: {}", kind, name));
            // A journal is there too, which a start that changes nothing must not have played.
            placeLateGame();
            const Json stage = decodeJson(files.read("stage.json").value());
            std::ofstream(documents / SaveWriter::JournalName)
                << encodeJson(Json{{"stage.json", encodeJson(stage)}});
            const auto before = readAll();
            spoil(name);

            ::testing::internal::CaptureStderr();
            std::string thrown;
            try {
                start();
            } catch (const UnreadableSave& error) {
                thrown = error.what();
            }
            EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
            files.unreadable.clear();
            files.mendReads();
            if (fault.empty()) {
                EXPECT_EQ(thrown, "");
                expectLateGame();
                continue;
            }
            EXPECT_EQ(thrown, fmt::format("cannot read {} ({}), so the game ends without changing its save",
                                          (documents / name).string(), fault));
            EXPECT_EQ(readAll(), before);
            fighter.reset();
            modelHelper.reset();
            loadsave.reset();
        }
    }
}

// The journal stands in for the files that it replaces, so the game reads none of them. One that its reader
// would refuse, though no earlier run may have been able to move it aside, is kept before it is replaced.
TEST_F(SaveFolders, WhatAJournalReplacesIsKeptAsideFirstIfItsReaderWouldRefuseIt) {
    const struct {
        const char* folder;
        std::string file;
        std::string reason;
    } cases[] = {
        {"journal-over-a-folder", "fighter.json", "it is a folder"},
        {"journal-over-a-cut-file", "stage.json", "it cannot be read as JSON"},
    };
    for (const auto& [name, file, reason] : cases) {
        SCOPED_TRACE(name);
        const fs::path folder = fixture(name);
        EXPECT_THAT(startOn(folder), HasSubstr(fmt::format("{} is damaged ({}); it is kept as {}.damaged",
                                                           file, reason, file)));
        const Files saved({.documents = folder});
        const std::string kept = fs::is_directory(folder / file) ? "/notes.txt" : "";
        EXPECT_EQ(files.read(file + ".damaged" + kept), saved.read(file + kept));
        expectLateGame(979, 251);
    }
}

// A draft that a stopped run left and that cannot be removed is kept, with all that it holds.
TEST_F(SaveFolders, ADraftThatCannotBeRemovedIsKeptAsideAndTheSaveLands) {
    const fs::path documents = sandbox.folders().documents;
    for (const std::string& name : {std::string(SaveWriter::JournalName), std::string("fighter.json")}) {
        SCOPED_TRACE(name);
        fs::remove_all(documents);
        fs::copy(fixture("journal-folder"), documents, fs::copy_options::recursive);
        fs::remove_all(documents / SaveWriter::JournalName);
        const std::string draft = name + ".tmp";
        fs::create_directory(documents / draft);
        std::ofstream(documents / draft / "notes.txt") << "left here by hand";

        EXPECT_EQ(startOn({}), "");
        ::testing::internal::CaptureStderr();
        fighter->save();
        EXPECT_TRUE(loadsave->flush());
        EXPECT_THAT(
            ::testing::internal::GetCapturedStderr(),
            HasSubstr(fmt::format("{} is damaged (it is in the way of a draft and cannot be removed); it "
                                  "is kept as {}.damaged",
                                  draft, draft)));
        EXPECT_EQ(files.read(draft + ".damaged/notes.txt"), "left here by hand");
        expectLateGame();
    }
}

// A file that the game reads, near the limit and full of what must be escaped, takes nearly twice its size in
// a journal. The journal of a save that stopped half way is played all the same.
TEST_F(SaveFolders, AJournalOfLargeFilesIsPlayed) {
    const fs::path documents = sandbox.folders().documents;
    fs::remove_all(documents);
    fs::copy(fixture("journal-folder"), documents, fs::copy_options::recursive);
    fs::remove_all(documents / SaveWriter::JournalName);
    Json hero = decodeJson(files.read("fighter.json").value());
    const std::string note(Loadsave::LargestFile * 3 / 10, '"');
    hero["note"] = note;
    std::ofstream(documents / "fighter.json") << encodeJson(hero);
    EXPECT_EQ(startOn({}), "");

    fighter->tapCount = 216;
    files.failFrom(2); // the journal lands, and none of the files after it
    fighter->save();
    EXPECT_FALSE(loadsave->flush());
    files.mend();
    EXPECT_GT(fs::file_size(documents / SaveWriter::JournalName), Loadsave::LargestFile);

    EXPECT_THAT(startOn({}), Not(HasSubstr("damaged")));
    EXPECT_EQ(fighter->tapCount, 216);
    EXPECT_EQ(decodeJson(files.read("fighter.json").value())["note"], note);
    expectLateGame();
}

// However large an earlier copy is, the new one is compared with only as much of it as it holds itself. The
// earlier copy here is sparse: it takes no room on the disk, but all of it would be read.
TEST_F(SaveFolders, AnEarlierCopyIsNeverReadWhole) {
    const fs::path documents = sandbox.folders().documents;
    fs::remove_all(documents);
    fs::copy(fixture("key-damaged"), documents, fs::copy_options::recursive);
    const fs::path earlier = documents / "json_schema_version.json.damaged";
    std::ofstream(earlier) << "an earlier copy";
    constexpr std::uintmax_t Huge = 256 << 20;
    fs::resize_file(earlier, Huge);

    const std::uint64_t before = countBytesRead();
    EXPECT_THAT(startOn({}), HasSubstr("it is kept as json_schema_version.json.damaged.2"));
    EXPECT_LT(countBytesRead() - before, Huge / 8);
    EXPECT_EQ(fs::file_size(earlier), Huge);
}

// A read that fails once, with an error of the disk or cut short by another program rewriting the file in
// place, is made again before the file is judged.
TEST_F(SaveFolders, AReadThatFailsOnceCostsNoProgress) {
    for (const std::string_view name :
         {JsonMigration::VersionFile, std::string_view("fighter.json"), std::string_view("stage.json")}) {
        for (const BadRead how : {BadRead::DiskError, BadRead::CutShort}) {
            SCOPED_TRACE(fmt::format("{}, {}", name, how == BadRead::DiskError ? "disk error" : "cut short"));
            placeLateGame();
            files.spoilReads(name, how, 1);
            EXPECT_EQ(startOn({}), "");
            expectLateGame();
        }
    }
}

// The journal has landed, and the disk stopped before any file was replaced. One failed read of it, or of
// the files that it then replaces, loses nothing.
TEST_F(SaveFolders, AJournalOrAFileThatFailsToReadOnceStillHoldsItsSave) {
    const auto general = [this]() -> Busho& {
        return *std::ranges::find_if(fighter->bushos,
                                     [this](const Busho& busho) { return busho.canUnlock(fighter->ocho); });
    };
    for (const std::string_view name :
         {SaveWriter::JournalName, std::string_view("bushos.json"), std::string_view("achievements.json")}) {
        SCOPED_TRACE(name);
        placeLateGame();
        ASSERT_EQ(startOn({}), "");
        ASSERT_TRUE(general().isLocked());
        files.failFrom(2);
        fighter->levelUpBusho(general(), 1);
        EXPECT_FALSE(loadsave->flush());
        files.mend();
        ASSERT_TRUE(files.exists(SaveWriter::JournalName));

        files.spoilReads(name, BadRead::DiskError, 1);
        EXPECT_EQ(startOn({}), "");
        EXPECT_EQ(general().level, 1);
        EXPECT_EQ(fighter->achievements.at(AchievementId::UnlockedBushos).currentValue, 1);
        EXPECT_EQ(fighter->achievements.at(AchievementId::TotalBushoLevels).currentValue, 1);
        EXPECT_FALSE(files.exists(SaveWriter::JournalName));
    }
}

// As in a read-only folder, where neither guard can be moved aside: the first save once the folder can be
// written again moves them before it writes over them.
TEST_F(SaveFolders, AGuardThatCouldNotBeKeptAsideIsKeptBeforeTheSaveThatReplacesIt) {
    const fs::path documents = sandbox.folders().documents;
    fs::remove_all(documents);
    fs::copy(fixture("journal-cut-short"), documents);
    const std::string cutKey = "\"2017";
    std::ofstream(documents / JsonMigration::VersionFile) << cutKey;
    const auto journal = files.read(SaveWriter::JournalName);

    files.failFrom(1);
    EXPECT_THAT(startOn({}), AllOf(HasSubstr("json_schema_version.json is damaged"),
                                   HasSubstr("save_in_progress.json is damaged"),
                                   HasSubstr("could not be kept aside: Read-only file system")));
    fighter->save();
    EXPECT_FALSE(loadsave->flush());
    files.mend();
    fighter->save();
    EXPECT_TRUE(loadsave->flush());
    EXPECT_EQ(files.read("json_schema_version.json.damaged"), cutKey);
    EXPECT_EQ(files.read("save_in_progress.json.damaged"), journal);
    expectLateGame();
}

} // namespace

} // namespace morvane::testing
