#include "faults/failing_calls.hpp"
#include "libraries/model_helper.hpp"
#include "libraries/print.hpp"
#include "libraries/save_writer.hpp"
#include "support/sandbox.hpp"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace morvane {
namespace {

// A disk on which a run of operations fails, counted from 0.
class FailingFiles : public Files {
public:
    FailingFiles(Folders folders, int first, int last)
        : Files(std::move(folders)), first_(first), last_(last) {}

    std::error_code write(std::string_view name, std::string_view text, Folder folder) override {
        return fails() ? std::make_error_code(std::errc::no_space_on_device)
                       : Files::write(name, text, folder);
    }
    std::error_code remove(std::string_view name, Folder folder) override {
        return fails() ? std::make_error_code(std::errc::io_error) : Files::remove(name, folder);
    }

private:
    bool fails() {
        const int operation = count_++;
        return operation >= first_ && operation <= last_;
    }

    int first_;
    int last_;
    int count_ = 0;
};

constexpr int Forever = 1000;

class Persistence : public ::testing::Test {
protected:
    static Loadsave::Texts generation(const std::string& number) {
        return {{"a.json", number}, {"b.json", number}, {"c.json", number}};
    }

    // The files that these runs save, each a number.
    static Loadsave::SavedFiles savedFiles() {
        const Loadsave::Check isNumber = [](const Json& json) -> std::optional<std::string> {
            if (json.is_number())
                return std::nullopt;
            return "it is not a number";
        };
        return {{"a.json", isNumber}, {"b.json", isNumber}, {"c.json", isNumber}, {"level.json", isNumber}};
    }

    // A run that saves one generation and ends.
    void saveGeneration(Files& disk, const std::string& number) {
        Loadsave loadsave(disk, print);
        loadsave.finishLastSave(savedFiles());
        loadsave.saveTogether(generation(number));
    }

    // The generation that a fresh start finds, which all three files must agree on.
    int restored(Files& disk) {
        Loadsave loadsave(disk, print);
        loadsave.finishLastSave(savedFiles());
        const Json first = loadsave.loadTable("a.json");
        EXPECT_EQ(loadsave.loadTable("b.json"), first);
        EXPECT_EQ(loadsave.loadTable("c.json"), first);
        return first;
    }

    testing::Sandbox sandbox;
    Files files{sandbox.folders()};
    Print print;
};

TEST_F(Persistence, AStopAtAnyOperationLeavesOneWholeGeneration) {
    for (int stop = 0; stop <= 5; ++stop) {
        SCOPED_TRACE(stop);
        saveGeneration(files, "1");
        FailingFiles dying(sandbox.folders(), stop, Forever);
        saveGeneration(dying, "2");

        FailingFiles readOnly(sandbox.folders(), 0, Forever);
        EXPECT_EQ(restored(readOnly), stop == 0 ? 1 : 2);
        EXPECT_EQ(restored(files), stop == 0 ? 1 : 2);
        EXPECT_EQ(files.read("c.json"), stop == 0 ? "1" : "2");
    }
}

// Each failure is said: of the journal and the three files, or of the journal's removal once they landed.
TEST_F(Persistence, WhatOneFailureLeftOutLandsWithTheNextSave) {
    for (int failure = 0; failure <= 4; ++failure) {
        SCOPED_TRACE(failure);
        saveGeneration(files, "1");
        FailingFiles flaky(sandbox.folders(), failure, failure);
        Loadsave loadsave(flaky, print);
        loadsave.finishLastSave(savedFiles());
        ::testing::internal::CaptureStderr();
        loadsave.saveTogether(generation("2"));
        EXPECT_FALSE(loadsave.flush());
        EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                    ::testing::HasSubstr(failure < 4
                                             ? "can't save"
                                             : "save_in_progress.json could not be removed (Input/output "
                                               "error), so it is played again at the next start"));
        EXPECT_EQ(loadsave.loadTable("c.json"), 2);

        EXPECT_TRUE(loadsave.saveTable(true, "other.json"));
        EXPECT_EQ(restored(files), 2);
    }
}

// Once the data folder has been moved away under the game, that is said once, and no save says more of it.
TEST_F(Persistence, SavesAfterTheFolderHasGoneSayItOnce) {
    saveGeneration(files, "1");
    files.holdDocuments();
    Loadsave loadsave(files, print);
    loadsave.finishLastSave(savedFiles());
    std::filesystem::rename(sandbox.folders().documents, sandbox.root() / "moved");

    ::testing::internal::CaptureStderr();
    for (const char* number : {"2", "3"}) {
        loadsave.saveTogether(generation(number));
        EXPECT_FALSE(loadsave.flush());
    }
    EXPECT_FALSE(loadsave.saveTable(4, "level.json"));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(said, ::testing::HasSubstr("has been moved or removed, so the game saves no more"));
    EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
    EXPECT_FALSE(std::filesystem::exists(sandbox.folders().documents));
}

// A save asked for before the last one is finished would judge its journal without the files that it may
// hold. It is a fault of the program, and leaves the journal for the start-up to play.
TEST_F(Persistence, NoSaveComesBeforeTheLastIsFinished) {
    saveGeneration(files, "1");
    FailingFiles dying(sandbox.folders(), 1, Forever); // the journal lands, and no file after it
    saveGeneration(dying, "2");
    ASSERT_TRUE(files.exists(SaveWriter::JournalName));

    Loadsave loadsave(files, print);
    EXPECT_THROW(loadsave.saveTogether(generation("3")), std::logic_error);
    EXPECT_THROW(loadsave.saveTable(3, "a.json"), std::logic_error);
    EXPECT_EQ(restored(files), 2);
}

// A file that has landed in a folder that cannot be synced afterwards may not last, so its journal stays, and
// the next save lands whole.
TEST_F(Persistence, AFolderThatCannotBeSyncedKeepsTheJournal) {
    Loadsave loadsave(files, print);
    loadsave.finishLastSave(savedFiles());
    loadsave.saveTogether(generation("1"));
    ASSERT_TRUE(loadsave.flush());
    ::testing::internal::CaptureStderr();
    {
        // The journal lands, and the first file after it does not last.
        const testing::FailingCall failing(testing::Call::Fsync, sandbox.folders().documents, EIO, 1);
        loadsave.saveTogether(generation("2"));
        EXPECT_FALSE(loadsave.flush());
        EXPECT_EQ(failing.failed(), 1);
    }
    EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                ::testing::HasSubstr("can't save: a.json (Input/output error)"));
    EXPECT_TRUE(files.exists(SaveWriter::JournalName));

    loadsave.saveTogether(generation("3"));
    EXPECT_TRUE(loadsave.flush());
    EXPECT_FALSE(files.exists(SaveWriter::JournalName));
    EXPECT_EQ(restored(files), 3);
}

// Records are made into texts in the background, so a text saved after one must not be overtaken by it.
TEST_F(Persistence, TheLastSavedOfARecordAndATextIsRead) {
    const auto record = [](int value) {
        return Loadsave::Records{
            {"a.json", std::make_shared<const DeferredText>([value] { return std::to_string(value); })}};
    };
    Loadsave loadsave(files, print);
    loadsave.finishLastSave(savedFiles());
    for (int round = 0; round < 20; ++round) {
        loadsave.saveTogether(record(1));
        loadsave.saveTogether({{"a.json", "2"}});
        EXPECT_EQ(loadsave.loadTable("a.json"), 2);
        loadsave.saveTogether(record(3));
        EXPECT_EQ(loadsave.loadTable("a.json"), 3);
    }
    EXPECT_TRUE(loadsave.flush());
    EXPECT_EQ(files.read("a.json"), "3");
}

TEST_F(Persistence, ADamagedSaveIsKeptAsideAndTheInitialCopyUsed) {
    Folders folders = sandbox.folders();
    folders.resource = folders.caches;
    Files disk(folders);
    disk.write("res/json/level.json", "1", Folder::Resource);
    Loadsave loadsave(disk, print);
    loadsave.finishLastSave(savedFiles());
    ModelHelper helper(loadsave);
    const auto load = [&] {
        return helper.load("level.json", [](const Json& json) { return json.get<int>(); });
    };

    EXPECT_EQ(load(), 1);
    EXPECT_FALSE(disk.exists("level.json"));
    helper.save(7, "level.json");
    EXPECT_EQ(load(), 7);
    loadsave.flush();

    for (const char* damage : {"{\"cut", "\"seven\""}) {
        disk.write("level.json", damage);
        EXPECT_EQ(load(), 1);
    }
    EXPECT_EQ(disk.read("level.json.damaged"), "{\"cut");
    EXPECT_EQ(disk.read("level.json.damaged.2"), "\"seven\"");
}

} // namespace
} // namespace morvane
