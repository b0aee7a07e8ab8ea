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

#include <climits>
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
