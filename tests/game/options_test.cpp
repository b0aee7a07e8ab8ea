#include "app/options.hpp"
#include "support/sandbox.hpp"

#include <gmock/gmock.h>

namespace morvane::testing {

namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::ThrowsMessage;

TEST(Options, TheCommandLineHoldsOverTheConfigFile) {
    const Sandbox sandbox;
    Files files(sandbox.folders());
    files.write("morvane.toml", "# mine\nserver = \"https://example.org:8443/\"\napi-debug = true\n"
                                "platform-name = \"Android\"\npush-sender = \"012345678901\"\n"
                                "data-dir = \"/my saves\"\n");

    const auto options = parseOptions(Program::Game, {"--config", files.pathOf("morvane.toml"),
                                                      "--platform-name", "iPhone OS", "morvane://x?a=b"});
    ASSERT_TRUE(options);
    EXPECT_EQ(options->config.UrlBase(), "https://example.org:8443/side/debug/morvane/");
    EXPECT_EQ(options->config.platformName, "iPhone OS");
    EXPECT_EQ(options->config.keys.google_product_number, "012345678901");
    EXPECT_FALSE(options->config.isDebug);
    EXPECT_EQ(options->dataDir, "/my saves");
    EXPECT_EQ(options->url, "morvane://x?a=b");
}

TEST(Options, BadInputIsNamedInOneLine) {
    const Sandbox sandbox;
    Files files(sandbox.folders());
    files.write("typo.toml", "sever = \"http://a\"\n");
    files.write("ftp.toml", "server = \"ftp://a\"\n");

    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--frobnicate"}, "--frobnicate"},
        {{"--seed", "1"}, "--seed"},
        {{"--server"}, "--server"},
        {{"--server", "example.org"}, "http://"},
        {{"--server", "http://example.org/path"}, "http://"},
        {{"--config", files.pathOf("absent.toml")}, "absent.toml"},
        {{"--config", sandbox.root()}, "cannot read"},
        {{"--config", files.pathOf("typo.toml")}, "sever"},
        {{"--config", files.pathOf("ftp.toml")}, "--server"},
    };
    for (const auto& entry : cases) {
        EXPECT_THAT([&] { parseOptions(Program::Game, entry.first); },
                    ThrowsMessage<std::exception>(AllOf(HasSubstr(entry.second), Not(HasSubstr("\n")))))
            << entry.first.back();
    }
}

} // namespace

} // namespace morvane::testing
