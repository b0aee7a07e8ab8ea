/*
 * Tests `Files` against real folders in a sandbox, along with the JSON codec and the digests.
 * Faults come from the system itself (a size limit, a pipe, a folder moved away), from calls made
 * to fail, or from `ReadingFiles`, which puts a callable in place of the read. Writing, creating
 * and deleting report a std::error_code, so EXPECT_FALSE on them asks for success and EXPECT_TRUE
 * for a refusal. After a failure the tests look at what is left on the disk as well as at the
 * error.
 */
#include "faults/failing_calls.hpp"
#include "platform/core/digest.hpp"
#include "platform/core/files.hpp"
#include "platform/core/json.hpp"
#include "support/bad_read.hpp"
#include "support/sandbox.hpp"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <fstream>

namespace morvane {
namespace {

class FilesTest : public ::testing::Test {
protected:
    testing::Sandbox sandbox;
    Files files{sandbox.folders()};
};

// One read(2) of the file that is open as `descriptor`, as read(2) would give it.
using ReadCall = std::function<ssize_t(int descriptor, std::span<char> into)>;

// Folders whose files are read by `read`.
class ReadingFiles final : public Files {
public:
    ReadingFiles(Folders folders, ReadCall read) : Files(std::move(folders)), read_(std::move(read)) {}

protected:
    // Hands the read to the callable and leaves out the path, so a test decides what comes back
    // while opening and trying again stay with `Files`.
    ssize_t readSome(const std::filesystem::path&, int descriptor, std::span<char> into) const override {
        return read_(descriptor, into);
    }

private:
    ReadCall read_;
};

TEST_F(FilesTest, AWriteThatRunsOutOfRoomLeavesTheOldFileAndNoDraft) {
    ASSERT_FALSE(files.write("deep/save.json", "old"));

    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit drops to 8 bytes. The hard limit stays as it was, so the old soft limit
    // can be set again without privileges.
    const rlimit tiny{8, limit.rlim_max};
    // Going over the limit raises SIGXFSZ, which ends the process by default. Once it is ignored,
    // the write fails with an error that `write` can report.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    const std::error_code error = files.write("deep/save.json", std::string(100, 'x'));
    // The limit holds for the whole process, so it is lifted before the expectations, which may
    // have output of their own to write to a file.
    setrlimit(RLIMIT_FSIZE, &limit);

    EXPECT_TRUE(error);
    EXPECT_EQ(files.read("deep/save.json"), "old");
    EXPECT_FALSE(files.exists("deep/save.json.tmp"));
}

// A write that the disk does not take whole and lasting fails, at once. Until the new file takes the old
// one's place the old one stays; no draft is left either way.
TEST_F(FilesTest, AWriteThatTheDiskDoesNotTakeFails) {
    using testing::Call;
    const struct {
        const char* name;
        Call call;
        std::filesystem::path path;
        int error;
        // What save.json holds after the failure. The first two faults strike the draft, so "old"
        // stays; the folder is synced once the new file is in place, so "new" is there although
        // the write reports an error.
        const char* left;
    } cases[] = {
        {"a write that writes nothing", Call::Write, files.pathOf("save.json.tmp"), 0, "old"},
        {"a close that fails", Call::Close, files.pathOf("save.json.tmp"), EIO, "old"},
        {"a folder that cannot be synced", Call::Fsync, sandbox.folders().documents, EIO, "new"},
    };
    for (const auto& [name, call, path, error, left] : cases) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(files.write("save.json", "old"));
        // Made after the first write, so that "old" is saved without trouble, and gone at the end
        // of the turn, before the next row writes its own.
        const testing::FailingCall failing(call, path, error, 0, 1000);
        EXPECT_TRUE(files.write("save.json", "new"));
        // Exactly one failed call shows that the write gives up at the first fault and does not
        // try again.
        EXPECT_EQ(failing.failed(), 1);
        EXPECT_EQ(files.read("save.json"), left);
        EXPECT_FALSE(files.exists("save.json.tmp"));
    }
}

TEST_F(FilesTest, AWriteIsNotHeldByADraftThatIsAPipe) {
    // Opening a pipe for writing commonly blocks until someone reads from it, and nobody does
    // here. A write that just opened the draft's name would hang the test.
    ASSERT_EQ(::mkfifo(files.pathOf("save.json.tmp").c_str(), 0600), 0);
    EXPECT_FALSE(files.write("save.json", "new"));
    EXPECT_EQ(files.read("save.json"), "new");
    EXPECT_FALSE(files.exists("save.json.tmp"));
}

TEST_F(FilesTest, NoNameLeadsOutOfItsFolder) {
    // A name that climbs at once, one that goes down a step and up two ("a/../../escaped" comes to
    // "../escaped"), an absolute path, and an empty name.
    for (const std::string& name : {std::string("../escaped"), std::string("a/../../escaped"),
                                    (sandbox.root() / "escaped").string(), std::string()}) {
        EXPECT_TRUE(files.write(name, "x")) << name;
        EXPECT_FALSE(files.read(name)) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(sandbox.root() / "escaped"));
}

TEST_F(FilesTest, FoldersAreMadeAndFoundOnlyInsideTheirFolder) {
    EXPECT_FALSE(files.existsDirectory("notes/old"));
    EXPECT_FALSE(files.createDirectory("notes/old"));
    // Making a folder that is already there is a success, and the first call has made the missing
    // parent "notes" too.
    EXPECT_FALSE(files.createDirectory("notes/old"));
    EXPECT_TRUE(files.existsDirectory("notes"));
    EXPECT_TRUE(files.existsDirectory("notes/old"));
    EXPECT_FALSE(files.existsDirectory("notes/old", Folder::Caches));
    // std::filesystem::remove takes away a folder only if it is empty. The write that follows must
    // then make the caches folder again by itself.
    std::filesystem::remove(sandbox.folders().caches);
    EXPECT_FALSE(files.write("list.txt", "x", Folder::Caches));

    ASSERT_FALSE(files.write("notes/list.txt", "x"));
    EXPECT_FALSE(files.existsDirectory("notes/list.txt"));
    // A file of that name is in the way, which is an error and not an existing folder.
    EXPECT_TRUE(files.createDirectory("notes/list.txt"));

    // The folder really exists, so a false from `existsDirectory` below means that the name was
    // refused, not that nothing was found.
    std::filesystem::create_directory(sandbox.root() / "outside");
    for (const std::string& name :
         {std::string(".."), std::string("../outside"), std::string("notes/../../outside"),
          (sandbox.root() / "outside").string(), std::string()}) {
        EXPECT_FALSE(files.existsDirectory(name)) << name;
        // With "/made" added, the empty name becomes "/made", an absolute path, so it is refused
        // as the others are.
        EXPECT_EQ(files.createDirectory(name + "/made"), std::errc::invalid_argument) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(sandbox.root() / "outside/made"));
}

TEST_F(FilesTest, ADocumentIsDeletedOnlyInsideTheDocuments) {
    for (const Folder folder : {Folder::Documents, Folder::Caches})
        ASSERT_FALSE(files.write("notes/list.txt", "x", folder));
    ASSERT_FALSE(files.write("list.txt", "x"));
    // A real file outside the documents, for the refused names below to aim at. It must still be
    // there at the end.
    std::ofstream(sandbox.root() / "list.txt") << "x";

    EXPECT_FALSE(files.deleteDocument("list.txt", "notes"));
    EXPECT_EQ(files.deleteDocument("list.txt", "notes"), std::errc::no_such_file_or_directory);
    EXPECT_FALSE(files.exists("notes/list.txt"));
    EXPECT_TRUE(files.exists("notes/list.txt", Folder::Caches));

    // The names climb out by the file or by the folder, are absolute, or are empty. The last names
    // a folder: "notes" is empty by now, so a plain remove would succeed in deleting it.
    const std::pair<std::string, std::string> refused[] = {
        {"../list.txt", ""}, {"list.txt", ".."}, {(sandbox.root() / "list.txt").string(), "notes"}, {"", ""},
        {"", "notes"},       {"notes", ""}};
    for (const auto& [name, folder] : refused)
        EXPECT_TRUE(files.deleteDocument(name, folder)) << name << " in " << folder;
    EXPECT_TRUE(std::filesystem::exists(sandbox.root() / "list.txt"));
    EXPECT_TRUE(files.existsDirectory("notes"));

    EXPECT_FALSE(files.deleteDocument("list.txt"));
    EXPECT_FALSE(files.exists("list.txt"));
}

// A read that fails in a way that may pass is made again; the fault of one that fails every time, or in a way
// that stays, is given as it is.
TEST_F(FilesTest, AReadIsMadeAgainOnlyIfItsFaultMayPass) {
    using testing::BadRead;
    const auto badly = [](BadRead how) {
        return
            [how](int descriptor, std::span<char> into) { return testing::readBadly(how, descriptor, into); };
    };
    const ReadCall forbidden = [](int, std::span<char>) -> ssize_t {
        errno = EACCES;
        return -1;
    };
    const std::string sound = R"({"level": 978})";
    const struct {
        const char* name;
        // Stands in for the first read of a try that is to go wrong.
        ReadCall spoil;
        int spoiled; // the tries that go wrong, one after another
        std::optional<std::string> text;
        std::string fault;
        // The tries expected in all: 2 when one bad try is followed by a good one, 5 when they
        // keep failing, and 1 for a fault that stays.
        int tries;
    } cases[] = {
        {"an error of the disk, once", badly(BadRead::DiskError), 1, sound, "", 2},
        {"cut short by a rewrite, once", badly(BadRead::CutShort), 1, sound, "", 2},
        {"an error of the disk, every time", badly(BadRead::DiskError), 100, std::nullopt,
         std::make_error_code(std::errc::io_error).message(), 5},
        {"cut short every time", badly(BadRead::CutShort), 100, std::nullopt, "it changed while it was read",
         5},
        {"forbidden", forbidden, 100, std::nullopt,
         std::make_error_code(std::errc::permission_denied).message(), 1},
    };
    ASSERT_FALSE(files.write("fighter.json", sound));
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        int tried = 0;
        const ReadingFiles reading(sandbox.folders(), [&](int descriptor, std::span<char> into) {
            // Each try opens the file anew, and reads it from its start.
            if (::lseek(descriptor, 0, SEEK_CUR) != 0)
                return ::read(descriptor, into.data(), into.size());
            // Only a read at offset 0 gets here, so `tried` counts tries and not reads. With
            // `spoiled` at 1, the first try gives 1 <= 1 and is spoiled, and the second gives 2 <=
            // 1 and reads the real file.
            return ++tried <= row.spoiled ? row.spoil(descriptor, into)
                                          : ::read(descriptor, into.data(), into.size());
        });
        // The text is 14 bytes long, well under the 100 given here, so its size plays no part in
        // the result.
        const FileText found = reading.readAtMost("fighter.json", 100);
        EXPECT_EQ(found.text, row.text);
        EXPECT_EQ(found.fault, row.fault);
        EXPECT_EQ(tried, row.tries);
    }
}

// A data folder moved or removed under the game is not made again in its place, where it would hold a part of
// the game and another start would play beside this one: nothing more is saved, and that is said once.
TEST_F(FilesTest, NothingIsSavedOnceTheHeldFolderHasGone) {
    namespace fs = std::filesystem;
    const fs::path documents = sandbox.folders().documents;
    const fs::path moved = sandbox.root() / "moved";
    for (const bool isRemoved : {false, true}) {
        SCOPED_TRACE(isRemoved ? "removed" : "moved");
        // Clears what the first turn moved here; the documents folder, gone since then, is made
        // again for the second.
        fs::remove_all(moved);
        fs::create_directories(documents);
        // A new object for each turn, as the message is expected once in both of them.
        Files held(sandbox.folders());
        // Called while the folder is still in its place, so that its later absence is taken as a
        // loss and not as a folder yet to be made.
        held.holdDocuments();
        ASSERT_FALSE(held.write("a.json", "1"));
        if (isRemoved)
            fs::remove_all(documents);
        else
            fs::rename(documents, moved);

        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(held.write("a.json", "2"));
        EXPECT_TRUE(held.write("deep/b.json", "2"));
        EXPECT_TRUE(held.createDirectory("notes"));
        // Three refused calls leave one line between them, and the text is compared whole, so any
        // other output fails here.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "morvane: the data folder " + documents.string() +
                      " has been moved or removed, so the game saves no more\n");
        EXPECT_FALSE(fs::exists(documents));
        if (!isRemoved) {
            EXPECT_EQ(Files({.documents = moved}).read("a.json"), "1");
            // Only a.json is in the moved folder: neither a draft nor "deep" or "notes" has
            // followed it there.
            EXPECT_EQ(std::distance(fs::directory_iterator(moved), fs::directory_iterator()), 1);
        }
    }
}

TEST_F(FilesTest, AMissingResourceIsReportedOnce) {
    ::testing::internal::CaptureStderr();
    files.readResource("res/absent.png");
    files.readResource("res/absent.png");
    // Two reads of the same absent file give one line, and one entry in `missing`.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "morvane: missing resource: res/absent.png\n");
    EXPECT_THAT(files.missing(), ::testing::ElementsAre("res/absent.png"));
}

TEST(JsonCodec, RefusesEndlessNestingButNotBracketsInText) {
    // The refusal is a discarded value, not an exception, so callers have to ask `is_discarded`.
    EXPECT_TRUE(decodeJson(std::string(100000, '[') + std::string(100000, ']')).is_discarded());
    // The text opens with an escaped quote, then has 1000 brackets. A count of the nesting that
    // took that quote for the end of the text would refuse it.
    EXPECT_TRUE(decodeJson("\"\\\"" + std::string(1000, '[') + '"').is_string());
    // The byte 0xff is never valid in UTF-8. It is written as the replacement character, where the
    // library's own strict dump would throw.
    EXPECT_EQ(encodeJson(Json("\xff")), "\"\uFFFD\"");
}

TEST(Digests, MatchThePublishedVectors) {
    EXPECT_EQ(sha1("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

} // namespace
} // namespace morvane
