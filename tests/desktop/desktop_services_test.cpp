#include "faults/failing_calls.hpp"
#include "platform/desktop/desktop_credentials.hpp"
#include "platform/desktop/desktop_folders.hpp"
#include "platform/desktop/desktop_reminders.hpp"
#include "platform/desktop/desktop_url_opener.hpp"
#include "platform/desktop/single_instance.hpp"
#include "support/sandbox.hpp"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>
#include <sys/stat.h>

#include <atomic>
#include <climits>
#include <fstream>
#include <sstream>
#include <thread>

namespace morvane::testing {

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::ThrowsMessage;

TEST(SingleInstance, ALaterStartHandsOverItsUrlAndIsRefused) {
    const Sandbox sandbox;
    const auto folder = sandbox.folders().documents;
    std::optional<SingleInstance> first(std::in_place, folder, "morvane://own");

    for (const char* url : {"morvane://a\nb", "", "morvane://c"})
        EXPECT_THAT([&] { SingleInstance(folder, url); },
                    ThrowsMessage<std::exception>(HasSubstr("already")));
    EXPECT_THAT(first->takeUrls(), ElementsAre("morvane://a\nb", "morvane://c"));
    EXPECT_THAT(first->takeUrls(), IsEmpty());

    EXPECT_NO_THROW(SingleInstance(sandbox.folders().caches, ""));
    first.reset();
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_NO_THROW(SingleInstance(folder, ""));
}

std::string readClaim(const std::filesystem::path& folder) {
    std::ifstream file(folder / ".instance.lock");
    std::string line;
    std::getline(file, line);
    return line + '\n';
}

// A claim file left in a folder that can be locked is judged as one of a folder that cannot: a game that runs
// keeps every start out, however it claimed the folder, and one that is gone keeps none. The fields are the
// host, the boot, the process and its start, and the namespace of process numbers; an earlier version wrote
// no namespace.
TEST(SingleInstance, AClaimFileIsHonouredByEveryStart) {
    const Sandbox sandbox;
    std::optional<SingleInstance> live(std::in_place, sandbox.folders().caches, "");
    std::istringstream fields(readClaim(sandbox.folders().caches));
    std::string host, boot, pid, started, space;
    fields >> host >> boot >> pid >> started >> space;
    ASSERT_THAT(space, ::testing::StartsWith("pid:"));
    const std::string gone = "4194305"; // past the largest process number there can be
    const std::string otherBoot = "00000000-0000-0000-0000-000000000000";
    const struct {
        const char* what;
        std::string claim;
        bool isRunning;
    } cases[] = {
        {"this game", fmt::format("{} {} {} {} {}\n", host, boot, pid, started, space), true},
        {"this game, by an earlier version", fmt::format("{} {} {} {}\n", host, boot, pid, started), true},
        {"a game that is gone", fmt::format("{} {} {} {} {}\n", host, boot, gone, started, space), false},
        {"a game that is gone, by an earlier version",
         fmt::format("{} {} {} {}\n", host, boot, gone, started), false},
        {"a game that is gone, since the host was renamed",
         fmt::format("renamed {} {} {} {}\n", boot, gone, started, space), false},
        {"a game in another namespace", fmt::format("{} {} {} {} pid:1:1\n", host, boot, gone, started),
         true},
        {"a game in another namespace, of an earlier boot",
         fmt::format("{} {} {} {} pid:1:1\n", host, otherBoot, pid, started), false},
        {"this game's number, in an earlier boot",
         fmt::format("{} {} {} {} {}\n", host, otherBoot, pid, started, space), false},
    };
    const std::filesystem::path folder = sandbox.folders().documents;
    for (const auto& [what, claim, isRunning] : cases) {
        SCOPED_TRACE(what);
        std::ofstream(folder / ".instance.lock") << claim;
        if (isRunning) {
            EXPECT_THAT([&] { SingleInstance(folder, ""); },
                        ThrowsMessage<std::exception>(HasSubstr("says so; remove it if no game runs there")));
            EXPECT_EQ(readClaim(folder), claim);
        } else {
            std::optional<SingleInstance> started(std::in_place, folder, "");
            EXPECT_NE(readClaim(folder), claim);
            started.reset();
        }
        std::filesystem::remove(folder / ".instance.lock");
    }

    // A start that cannot lock the folder, for a moment, finds the game that could.
    std::optional<SingleInstance> locked(std::in_place, folder, "");
    {
        const FailingCall busy(Call::Open, folder, EMFILE, 0, 1000);
        EXPECT_THAT([&] { SingleInstance(folder, ""); }, ThrowsMessage<std::exception>(HasSubstr("already")));
    }
    locked.reset();
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

// A claim that a start takes for one left by a game that is gone may have been replaced, just before it is
// moved aside, by a new game's; and yet another may be made while it is aside. That one is never written
// over.
TEST(SingleInstance, AClaimMovedAsideByMistakeNeverOverwritesANewOne) {
    const Sandbox sandbox;
    std::optional<SingleInstance> live(std::in_place, sandbox.folders().caches, "");
    const std::string running = readClaim(sandbox.folders().caches);
    const std::filesystem::path folder = sandbox.folders().documents;
    const std::filesystem::path path = folder / ".instance.lock";
    std::ofstream(path) << "host 00000000-0000-0000-0000-000000000000 1 1 pid:1:1\n";
    const std::string newest = running.substr(0, running.size() - 1) + " newest\n";
    {
        const AroundRename around(
            path,
            [&] {
                std::filesystem::remove(path);
                std::ofstream(path) << running;
            },
            [&] { std::ofstream(path) << newest; });
        EXPECT_THAT([&] { SingleInstance(folder, ""); }, ThrowsMessage<std::exception>(HasSubstr("already")));
    }
    EXPECT_EQ(readClaim(folder), newest);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    EXPECT_THAT(names, ElementsAre(".instance.lock"));
}

// What is not a plain file in the claim file's place is no game's claim, and holds no start: it is said, and
// left alone.
TEST(SingleInstance, WhatIsNotAClaimFileIsSaidAndNeverWaitedOn) {
    const Sandbox sandbox;
    const std::filesystem::path folder = sandbox.folders().documents;
    const std::filesystem::path path = folder / ".instance.lock";
    for (const char* kind : {"pipe", "folder"}) {
        SCOPED_TRACE(kind);
        std::filesystem::remove_all(path);
        if (kind == std::string_view("pipe"))
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        else
            std::filesystem::create_directory(path);
        // A start that waits on the pipe is let go after a while, and fails.
        std::atomic<bool> isDone = false;
        std::thread release([&] {
            for (int wait = 0; wait < 50 && !isDone; ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (!isDone)
                ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
        });
        const auto start = std::chrono::steady_clock::now();
        EXPECT_THAT([&] { SingleInstance(folder, ""); },
                    ThrowsMessage<std::exception>(HasSubstr("is not a claim file of the game's")));
        isDone = true;
        release.join();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(path)));
    }
}

// Whatever the same user writes into the pipe, each take reads little and returns a few URLs at most, and a
// URL written after it still arrives.
TEST(SingleInstance, AFloodOfThePipeCostsATakeLittle) {
    const std::string longest(PIPE_BUF - 1, 'x');
    const struct {
        const char* name;
        std::string written;
        std::vector<std::string> urls;
    } cases[] = {
        {"no zero", std::string(60'000, 'x') + '\0', {}},
        {"only zeros", std::string(60'000, '\0'), {}},
        {"the longest message and one longer", longest + '\0' + longest + "x" + '\0', {longest}},
        {"many messages",
         [] {
             std::string messages;
             for (int count = 0; count < 1000; ++count)
                 messages += "morvane://many" + std::string(1, '\0');
             return messages;
         }(),
         std::vector<std::string>(1000, "morvane://many")},
    };
    for (const auto& [name, written, urls] : cases) {
        const Sandbox sandbox;
        const auto folder = sandbox.folders().documents;
        SingleInstance instance(folder, "");
        const std::string message = written + "morvane://after" + '\0';
        const int pipe = ::open((folder / ".instance").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_EQ(::write(pipe, message.data(), message.size()), static_cast<ssize_t>(message.size()))
            << name;
        ::close(pipe);

        std::vector<std::string> taken;
        std::size_t mostAtOnce = 0;
        for (int take = 0; take < 1000; ++take) {
            const std::vector<std::string> some = instance.takeUrls();
            mostAtOnce = std::max(mostAtOnce, some.size());
            taken.insert(taken.end(), some.begin(), some.end());
        }
        std::vector<std::string> expected = urls;
        expected.emplace_back("morvane://after");
        EXPECT_EQ(taken, expected) << name;
        EXPECT_LE(mostAtOnce, 4U) << name;
    }
}

TEST(DesktopFolders, MakesTheDataFolderAndFindsTheResources) {
    const Sandbox sandbox;
    const Folders folders = prepareFolders(sandbox.root() / "new/saves");
    EXPECT_TRUE(std::filesystem::is_empty(folders.documents));
    EXPECT_TRUE(std::filesystem::is_directory(folders.resource / "res"));
}

// A data folder that the disk fails to find for a moment is looked for again; one that it never finds stops
// the start.
TEST(DesktopFolders, ADiskThatFaltersDoesNotStopTheStart) {
    const Sandbox sandbox;
    const std::filesystem::path folder = sandbox.folders().documents;
    {
        const FailingCall once(Call::Stat, folder, EIO);
        EXPECT_NO_THROW(prepareFolders(folder));
        EXPECT_EQ(once.failed(), 1);
    }
    const FailingCall always(Call::Stat, folder, EIO, 0, 1000);
    EXPECT_THAT([&] { prepareFolders(folder); },
                ThrowsMessage<std::exception>(HasSubstr("Input/output error")));
}

// A damaged token's file that cannot be moved aside yet is moved before a token is written over it, and none
// is written while it cannot be.
TEST(Credentials, ADamagedTokenFileIsNeverWrittenOver) {
    namespace fs = std::filesystem;
    const Sandbox sandbox;
    const fs::path folder = sandbox.root() / "credentials";
    FileCredentials credentials(sandbox.folders().documents, folder);
    ASSERT_TRUE(credentials.storeToken("secret"));
    const fs::path file = fs::directory_iterator(folder)->path();
    const fs::path kept = fs::path(file).concat(".damaged");
    fs::resize_file(file, 1 << 20);
    {
        const FailingCall readOnly(Call::Rename, file, EROFS, 0, 1000);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(credentials.loadToken(), std::nullopt);
        EXPECT_FALSE(credentials.storeToken("fresh"));
        EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("could not be kept aside"));
        EXPECT_EQ(fs::file_size(file), 1 << 20);
    }
    EXPECT_TRUE(credentials.storeToken("fresh"));
    EXPECT_EQ(fs::file_size(kept), 1 << 20);
    EXPECT_EQ(credentials.loadToken(), "fresh");
}

TEST(DesktopReminders, ShowsEachOnceWhenDueUnlessCancelled) {
    const GameClock clock;
    VirtualWallClock wallClock(clock, 1000);
    std::vector<std::string> shown;
    DesktopReminders reminders(wallClock, [&](const std::string& text) { shown.push_back(text); });
    reminders.schedule("cancelled", 90);
    reminders.schedule("second", 60);
    reminders.schedule("first", 30);
    reminders.schedule("never", INT64_MAX);

    wallClock.skip(29);
    reminders.showDue();
    EXPECT_THAT(shown, IsEmpty());
    wallClock.skip(31);
    reminders.showDue();
    reminders.showDue();
    reminders.cancelAll();
    wallClock.skip(60);
    reminders.showDue();
    EXPECT_THAT(shown, ElementsAre("first", "second"));
}

// The handler's output goes nowhere: one that prints much must not fill the game's.
TEST(DesktopUrlOpener, PassesTheUrlAsOneArgumentAndRefusesLocalFiles) {
    const Sandbox sandbox;
    Files files(sandbox.folders());
    files.write("xdg-open", "#!/bin/sh\noutputs=$(PATH=/usr/bin:/bin readlink /proc/$$/fd/1 /proc/$$/fd/2)\n"
                            "echo \"$outputs\" > \"$0.outputs\"\n"
                            "printf '[%s]' \"$@\" >> \"$0.log\"\n");
    std::filesystem::permissions(files.pathOf("xdg-open"), std::filesystem::perms::owner_all);
    const std::string path = std::getenv("PATH");
    setenv("PATH", sandbox.folders().documents.c_str(), 1);

    DesktopUrlOpener opener;
    for (const char* url : {"", ":", "file:///etc/passwd", "FiLe:/x", " file:/x", "/etc/passwd", "./a:b",
                            "--help", "-x:y", "example.org", "http://a\nb"}) {
        EXPECT_FALSE(opener.canOpen(url)) << url;
        EXPECT_FALSE(opener.open(url)) << url;
    }
    EXPECT_FALSE(opener.canOpen("no-such-app://x"));
    const std::string url = "https://example.org/?a=$(id) b;`id`&c='\"";
    EXPECT_TRUE(opener.canOpen(url));
    EXPECT_TRUE(opener.open(url));
    setenv("PATH", path.c_str(), 1);

    for (int i = 0; i < 1000 && files.read("xdg-open.log").value_or("").empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(files.read("xdg-open.log"), "[" + url + "]");
    EXPECT_EQ(files.read("xdg-open.outputs"), "/dev/null\n/dev/null\n");
}

} // namespace

} // namespace morvane::testing
