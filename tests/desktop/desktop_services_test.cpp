#include "faults/failing_calls.hpp"
#include "platform/desktop/desktop_credentials.hpp"
#include "platform/desktop/desktop_folders.hpp"
#include "platform/desktop/desktop_reminders.hpp"
#include "platform/desktop/desktop_url_opener.hpp"
#include "platform/desktop/single_instance.hpp"
#include "support/sandbox.hpp"

#include <gmock/gmock.h>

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
    EXPECT_EQ(first->takeUrl(), "morvane://a\nb");
    EXPECT_EQ(first->takeUrl(), "morvane://c");
    EXPECT_EQ(first->takeUrl(), std::nullopt);

    EXPECT_NO_THROW(SingleInstance(sandbox.folders().caches, ""));
    first.reset();
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_NO_THROW(SingleInstance(folder, ""));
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

TEST(DesktopUrlOpener, PassesTheUrlAsOneArgumentAndRefusesLocalFiles) {
    const Sandbox sandbox;
    Files files(sandbox.folders());
    files.write("xdg-open", "#!/bin/sh\nprintf '[%s]' \"$@\" >> \"$0.log\"\n");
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
}

} // namespace

} // namespace morvane::testing
