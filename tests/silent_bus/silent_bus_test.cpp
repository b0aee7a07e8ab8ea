#include "platform/desktop/desktop_credentials.hpp"
#include "platform/desktop/desktop_reminders.hpp"
#include "support/sandbox.hpp"

#include <gmock/gmock.h>

#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace morvane::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::SizeIs;

// The silent service keeps each call waiting for the bus's timeout of 25 s, and more than one is made.
constexpr unsigned GuardSeconds = 6;

// Runs `call` in a child that an alarm ends, so that a call that waits on the silent service fails the test
// rather than holding up the suite. True if it returned true in time, and ended.
bool returnsInTime(const std::function<bool()>& call) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(GuardSeconds);
        std::_Exit(call() ? EXIT_SUCCESS : EXIT_FAILURE);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS;
}

// The calls that have reached the silent service, once they have stopped coming.
std::vector<std::string> callsReceived() {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::ifstream log(std::getenv("MORVANE_SILENT_CALLS"));
    std::vector<std::string> calls;
    for (std::string line; std::getline(log, line);)
        calls.push_back(line);
    return calls;
}

class SilentBus : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(std::getenv("MORVANE_SILENT_CALLS")) << "run this through run.sh"; }

    const Sandbox sandbox;
    const Folders folders = sandbox.folders();
};

TEST_F(SilentBus, TheTokenWaitsInItsFileAndTheKeyringIsNotAskedAgainAtStart) {
    FileCredentials file(folders.documents);
    EXPECT_TRUE(returnsInTime([&] { return KeyringCredentials(folders.documents).storeToken("first"); }));
    EXPECT_EQ(file.loadToken(), "first");
    const auto asked = callsReceived();
    EXPECT_THAT(asked, Contains(HasSubstr("org.freedesktop.DBus.Properties")));

    for (int start = 0; start < 2; ++start)
        EXPECT_TRUE(
            returnsInTime([&] { return KeyringCredentials(folders.documents).loadToken() == "first"; }));
    EXPECT_THAT(callsReceived(), SizeIs(asked.size()));
    EXPECT_EQ(file.loadToken(), "first");

    // Where only the keyring could hold it, the start waits a moment and goes on without it.
    EXPECT_TRUE(returnsInTime([&] { return !KeyringCredentials(folders.caches).loadToken(); }));
    EXPECT_THAT(callsReceived(), SizeIs(asked.size() + 1));
}

TEST_F(SilentBus, RemindersThatFallDueHoldNothingUp) {
    EXPECT_TRUE(returnsInTime([] {
        const GameClock clock;
        const VirtualWallClock wallClock(clock, 1000);
        DesktopNotifier notifier("Morvane", "");
        DesktopReminders reminders(wallClock, [&](const std::string& text) { notifier.show(text); });
        reminders.schedule("first", 0);
        reminders.schedule("second", 0);
        reminders.showDue();
        return true;
    }));
    EXPECT_THAT(callsReceived(), Contains("org.freedesktop.Notifications.GetServerInformation"));
}

// Last, since it ends the bus that the others use.
TEST_F(SilentBus, TheBusClosingEndsNeitherTheGameNorTheTokensItKeeps) {
    const char* bus = std::getenv("MORVANE_SILENT_BUS");
    ASSERT_TRUE(bus);
    EXPECT_TRUE(returnsInTime([&] {
        KeyringCredentials credentials(folders.documents);
        credentials.storeToken("before");
        // The keyring holds that call when the bus goes.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::kill(std::stoi(bus), SIGTERM);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        return credentials.storeToken("after");
    }));
    EXPECT_EQ(FileCredentials(folders.documents).loadToken(), "after");
}

} // namespace
} // namespace morvane::testing
