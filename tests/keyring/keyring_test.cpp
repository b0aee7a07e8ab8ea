/*
 * Checks that a keyring store keeps one token per folder and that a token found in the file store
 * is moved into it, leaving the file empty.
 */
#include "platform/desktop/desktop_credentials.hpp"
#include "support/sandbox.hpp"

#include <gtest/gtest.h>

namespace morvane::testing {
namespace {

TEST(Keyring, KeepsOneTokenPerDataFolderAndTakesOverFromTheFile) {
    ASSERT_TRUE(std::getenv("MORVANE_THROWAWAY_KEYRING")) << "run this through run.sh";
    const Sandbox sandbox;
    const Folders folders = sandbox.folders();
    FileCredentials file(folders.documents);

    EXPECT_EQ(KeyringCredentials(folders.documents).loadToken(), std::nullopt);
    EXPECT_TRUE(KeyringCredentials(folders.documents).storeToken("first"));
    EXPECT_TRUE(KeyringCredentials(folders.caches).storeToken("other"));
    EXPECT_EQ(file.loadToken(), std::nullopt);
    EXPECT_EQ(KeyringCredentials(folders.documents).loadToken(), "first");

    // The file's token replaces the "first" already in the keyring. The second load still finds
    // "newer" with the file empty, so the move was stored.
    file.storeToken("newer");
    EXPECT_EQ(KeyringCredentials(folders.documents).loadToken(), "newer");
    EXPECT_EQ(file.loadToken(), std::nullopt);
    EXPECT_EQ(KeyringCredentials(folders.documents).loadToken(), "newer");
    EXPECT_EQ(KeyringCredentials(folders.caches).loadToken(), "other");
}

} // namespace
} // namespace morvane::testing
