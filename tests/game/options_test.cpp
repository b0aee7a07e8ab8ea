/*
 * Turns argument lists and small TOML files into game options through parseOptions, then checks
 * the fields that come out or the message of the exception thrown. Tests that need a config file
 * first write it into a sandbox folder of their own and pass its path after --config. The last
 * test calls the parser in forked children, because a badly chosen file could block it or fill its
 * memory, and gets the outcome back as a string.
 */
#include "app/options.hpp"
#include "platform/desktop/forked_workers.hpp"
#include "support/sandbox.hpp"

#include <gmock/gmock.h>

#include <sys/stat.h>

namespace morvane::testing {

namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::ThrowsMessage;

TEST(Options, TheCommandLineHoldsOverTheConfigFile) {
    const Sandbox sandbox;
    Files files(sandbox.folders());
    // The quotes keep the sender a string, so its leading zero survives. The server ends in a
    // slash that must not be doubled in UrlBase, and the folder has a space in its name.
    files.write("morvane.toml", "# mine\nserver = \"https://example.org:8443/\"\napi-debug = true\n"
                                "platform-name = \"Android\"\npush-sender = \"012345678901\"\n"
                                "data-dir = \"/my saves\"\n");

    const auto options = parseOptions(Program::Game, {"--config", files.pathOf("morvane.toml"),
                                                      "--platform-name", "iPhone OS", "morvane://x?a=b"});
    ASSERT_TRUE(options);
    // With api-debug set the path gains a debug part, while isDebug, checked below, stays false.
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

    // The second member is text that the message must hold. A wrong server read from a file is
    // reported under --server too, as the ftp.toml case shows.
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

// An origin is taken as it is written, or refused with what is wrong with it.
TEST(Options, AnOriginNeedsAHostAndAPortIfItHasAColon) {
    const std::pair<const char*, const char*> taken[] = {
        {"http://127.0.0.1:8801", "http://127.0.0.1:8801"},
        {"https://example.org:65535/", "https://example.org:65535"},
        {"http://localhost:00080", "http://localhost:00080"},
        {"http://example.org.", "http://example.org."},
        {"http://my_host-1", "http://my_host-1"},
        {"http://[::1]", "http://[::1]"},
        {"https://[::ffff:10.0.0.1]:8443", "https://[::ffff:10.0.0.1]:8443"},
    };
    for (const auto& [given, origin] : taken)
        EXPECT_EQ(parseOptions(Program::Game, {"--server", given}).value().config.server, origin);

    // What follows the colon after the host is taken whole as the port, so "8801:8802" is quoted
    // back in one piece. Colons inside brackets do not count: [::1]:80:81 has the port "80:81".
    const std::pair<const char*, const char*> refused[] = {
        {"http://127.0.0.1:8801:8802", "the port \"8801:8802\" is not a number from 1 to 65535"},
        {"http://127.0.0.1:99999", "the port \"99999\" is not"},
        {"http://127.0.0.1:0", "the port \"0\" is not"},
        {"http://[::1]:80:81", "the port \"80:81\" is not"},
        {"http://127.0.0.1:", "a port must follow the colon"},
        {"http://./", "\".\" is not a host name"},
        {"http://a..b:80", "\"a..b\" is not a host name"},
        {"http://a[1]", "\"a[1]\" is not a host name"},
        {"http://[::1", "[::1 is not an IPv6 address"},
        {"http://[zz]:80", "[zz] is not an IPv6 address"},
    };
    for (const auto& [given, why] : refused) {
        const std::vector<std::string> arguments{"--server", given};
        EXPECT_THAT([&arguments] { parseOptions(Program::Game, arguments); },
                    ThrowsMessage<std::exception>(AllOf(HasSubstr(why), Not(HasSubstr("\n")))))
            << given;
    }
}

// Each is read in a child that is stopped if it waits or swells, as once it did.
TEST(Options, OnlyASmallPlainFileIsReadAsTheConfig) {
    const Sandbox sandbox;
    Files files(sandbox.folders());
    const std::string pipe = sandbox.root() / "pipe";
    // Opening a pipe to read waits until something opens it to write, which nothing here does, so
    // a parser that opened it unchecked would hang.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    files.write("large.toml", "");
    // Sets the length to 1073741824 bytes, 1024 times the limit, without writing them.
    std::filesystem::resize_file(files.pathOf("large.toml"), std::uintmax_t{1} << 30U);

    const std::pair<std::string, const char*> cases[] = {
        {pipe, "it is not a plain file"},
        {"/dev/zero", "it is not a plain file"},
        {sandbox.root(), "it is a folder"},
        {files.pathOf("large.toml"), "it is larger than 1048576 bytes"},
    };
    ForkedWorkers workers(true);
    for (const auto& [file, why] : cases) {
        const std::vector<std::string> arguments{"--config", file};
        // Filled by the second function below with what the child returned. The text "started"
        // would mean that the file was accepted.
        std::optional<std::string> message;
        const Handle work = workers.run(
            [&arguments] {
                try {
                    parseOptions(Program::Game, arguments);
                    return std::string("started");
                } catch (const std::exception& error) {
                    return std::string(error.what());
                }
            },
            [&message](const std::optional<std::string>& result) { message = result; });
        while (work.isActive())
            workers.poll();
        // If no result came, the optional is empty and unequal to any string, so that fails here
        // as well.
        EXPECT_EQ(message, "cannot read the config file " + file + ": " + why);
    }
}

} // namespace

} // namespace morvane::testing
