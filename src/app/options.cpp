/*
 * Turns the command line and an optional config file into one `Options`. `parseOptions` ties each
 * option to its field, parses the arguments, and then gives the file named by --config to the same
 * parser, so that both sources share the option names and checks. The server's origin is checked
 * and tidied on the way in by `normaliseOrigin`, with one helper for the host and one for the
 * port. A request for the help or the version ends with no options, and a mistake ends with a
 * `runtime_error`.
 */
#include "app/options.hpp"

#include "platform/core/files.hpp"

#include <CLI/App.hpp>
#include <CLI/Config.hpp>
#include <CLI/Formatter.hpp>

#include <fmt/format.h>

#include <arpa/inet.h>

#include <algorithm>
#include <charconv>
#include <sstream>

namespace morvane {

namespace {

constexpr std::int64_t LastSecondOfYear9999 = 253402300799;
// A config holds a dozen short options, a kilobyte or so even with every key given; 1 MiB is a thousand times
// that, and still read in a moment.
constexpr std::size_t LargestConfigFile = std::size_t{1} << 20U;

// One row of the table below. `key` is a pointer to a member, which lets a single loop in
// `describe` tie every flag to its own string in `config.keys`. A new key needs a field in
// `ServiceKeys` and a row in the table.
struct KeyOption {
    const char* name;
    std::string ServiceKeys::*key;
    const char* help;
};

constexpr KeyOption KeyOptions[] = {
    {"--push-key", &ServiceKeys::one_signal_application_key, "The push service's application key"},
    {"--push-sender", &ServiceKeys::google_product_number, "The push sender number"},
    {"--analytics-key", &ServiceKeys::analyticsKey, "The analytics key"},
    {"--analytics-key-ios", &ServiceKeys::analyticsKeyIos, "The analytics key on iOS"},
    {"--applovin-key", &ServiceKeys::applovinSdkKey, "The AppLovin SDK key"},
    {"--unityads-id", &ServiceKeys::unityadsGameId, "The Unity Ads game id"},
    {"--vungle-id", &ServiceKeys::vungleAppId, "The Vungle application id"},
    {"--vungle-id-android", &ServiceKeys::vungleAppIdAndroid, "The Vungle application id on Android"},
    {"--ad-wall-host", &ServiceKeys::adWallHost, "The host name of the ad-wall network"},
    {"--test-code", &ServiceKeys::testCode, "The bonus code that shows the test alert"},
};

// What is wrong with the host of an origin, if anything.
std::optional<std::string> faultOfHost(const std::string& host) {
    // The host is never empty here, since `normaliseOrigin` turns away an authority that is empty
    // or starts with a colon. A leading bracket marks an IPv6 address.
    if (host.starts_with('[')) {
        in6_addr address{};
        // Drops the first and the last character, so "[::1]" gives "::1". The last one need not be
        // a bracket: "[::1" gives "::", a valid address, which is why the closing bracket is
        // tested as well. For a lone "[" the count wraps round to a huge number, and the result is
        // simply empty.
        const std::string literal = host.substr(1, host.size() - 2);
        if (host.ends_with(']') && ::inet_pton(AF_INET6, literal.c_str(), &address) == 1)
            return std::nullopt;
        return fmt::format("{} is not an IPv6 address", host);
    }
    // Only the last of the names that dots part may be empty, as in "example.org.".
    if (host.find_first_of("[]") != host.npos || host.starts_with('.') || host.find("..") != host.npos)
        return fmt::format("\"{}\" is not a host name", host);
    // The name is not looked up, so a host that does not exist passes.
    return std::nullopt;
}

std::optional<std::string> faultOfPort(const std::string& port) {
    if (port.empty())
        return "a port must follow the colon";
    unsigned number = 0;
    // `from_chars` stops at the first character that is no digit and reports a number too large
    // for the type. Comparing `end` with the end of the text refuses "80a", which would otherwise
    // pass as 80; "65536" is read in full and fails the range.
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
    if (error != std::errc() || end != port.data() + port.size() || number < 1 || number > 65535)
        return fmt::format("the port \"{}\" is not a number from 1 to 65535", port);
    return std::nullopt;
}

// As a validator does, it answers with what is wrong, or with nothing.
std::string normaliseOrigin(std::string& origin) {
    if (origin.ends_with('/'))
        origin.pop_back();
    const bool hasScheme = origin.starts_with("http://") || origin.starts_with("https://");
    const std::string authority = hasScheme ? origin.substr(origin.find("//") + 2) : "";
    // The parameter is an `unsigned char` because `isalnum` is undefined for negative values,
    // which bytes outside ASCII can be as plain `char`. What the list leaves out, such as '/',
    // '?', '@' and spaces, keeps paths, queries and user names out of the origin.
    const auto isAllowed = [](unsigned char c) {
        return std::isalnum(c) ||
               std::string_view("-._:[]").find(static_cast<char>(c)) != std::string_view::npos;
    };
    if (authority.empty() || authority.front() == ':' || !std::ranges::all_of(authority, isAllowed))
        return "expected http:// or https://, a host and perhaps a port";
    // The port follows the first colon after the host, whose brackets may hold the colons of an IPv6 address.
    const std::size_t colon =
        authority.starts_with('[') ? authority.find(':', authority.find(']')) : authority.find(':');
    // Without a port `colon` is `npos`, and the host is the whole authority. "[::1]:8080" splits
    // into "[::1]" and "8080". With the closing bracket missing no colon is found, and
    // `faultOfHost` refuses the whole.
    const std::string host = authority.substr(0, colon);
    if (auto fault = faultOfHost(host))
        return *fault;
    if (colon == authority.npos)
        return {};
    // Further colons stay in the port, so "example.org:80:81" is refused for the port "80:81".
    return faultOfPort(authority.substr(colon + 1)).value_or("");
}

// Reads the config file as the saves are read, so that a pipe, a device, a folder or a huge file stops the
// start at once. What the command line gave holds over what the file says.
void readConfig(CLI::App& parser, const std::string& file) {
    const FileText read = readPlainFile(file, LargestConfigFile);
    // `text` is unset both for a missing file and for one that could not be read; only the wording
    // differs.
    if (!read.text)
        throw std::runtime_error(fmt::format("cannot read the config file {}: {}", file,
                                             read.isAbsent() ? "there is no such file" : read.fault));
    std::istringstream text(*read.text);
    parser.parse_from_stream(text);
}

// The parser keeps references to the fields of `options` and to `configFile`, so both must stay in
// place until the parsing is over. The options marked `configurable(false)` are for the command
// line alone, so a config file cannot name another one.
void describe(CLI::App& parser, Program program, Options& options, std::string& configFile) {
    Config& config = options.config;
    parser.add_option("url", options.url, "A URL to open the game with")->configurable(false);
    parser
        .add_option("--data-dir", options.dataDir,
                    "Where the saves are kept; by default $XDG_DATA_HOME/morvane")
        ->type_name("DIR");
    // The validator is added as a transform because it also changes the value: `config.server`
    // receives the origin without its trailing slash.
    parser.add_option("--server", config.server, "The app server; without one the game opens no connection")
        ->type_name("ORIGIN")
        ->transform(CLI::Validator(normaliseOrigin, ""));
    parser.add_flag("--debug", config.isDebug, "Show the debug print and the cheat menu");
    parser.add_flag("--skip-tutorial", config.SkipTutorial, "Leave out the prologue and the first battle");
    parser.add_flag("--api-debug", config.apiDebug, "Use the server's debug path");
    parser.add_flag("--simulator", config.isSimulator,
                    "Run as a simulator: a grid, low volume, no analytics");
    parser.add_option("--platform-name", config.platformName, "The platform to pass for, such as Android")
        ->type_name("NAME");
    // To the game itself these two are unknown options, and giving them is an error.
    if (program == Program::Playtest) {
        parser.add_option("--seed", options.seed, "The seed of the random generator")->type_name("N");
        parser.add_option("--clock", options.clock, "Where the wall clock starts")
            ->type_name("UNIX_SECONDS")
            ->check(CLI::Range(std::int64_t{0}, LastSecondOfYear9999).description(""));
    }
    for (const KeyOption& option : KeyOptions)
        parser.add_option(option.name, config.keys.*option.key, option.help)->group("Service keys");

    parser
        .add_option("--config", configFile, "A file of options, one a line: server = \"https://example.org\"")
        ->type_name("FILE")
        ->configurable(false);
    // A key in the file that matches no option is an error, so a misspelt name stops the start
    // instead of being ignored.
    parser.allow_config_extras(CLI::config_extras_mode::error);
    parser.set_version_flag("--version", "Morvane " MORVANE_VERSION);
}

} // namespace

std::optional<Options> parseOptions(Program program, std::vector<std::string> arguments) {
    const bool isGame = program == Program::Game;
    CLI::App parser(isGame ? "A Three Kingdoms idle battle game."
                           : "Plays Morvane without a display, by commands read from standard input.",
                    isGame ? "morvane" : "playtest");
    Options options;
    std::string configFile;
    describe(parser, program, options, configFile);
    std::ranges::reverse(arguments); // the parser takes them from the back
    try {
        // The command line goes first, since it alone tells which file to read. A request for the
        // help or the version throws here, before any file is opened.
        parser.parse(arguments);
        if (!configFile.empty())
            readConfig(parser, configFile);
    } catch (const CLI::Success& request) {
        // CLI11 reports --help and --version by throwing a `Success`; `exit` prints the text that
        // was asked for.
        parser.exit(request);
        return std::nullopt;
    } catch (const CLI::ConfigError& error) {
        // The errors that `readConfig` throws itself are no CLI11 errors, so they pass these
        // handlers with their own message.
        throw std::runtime_error(std::string("the config file is wrong: ") + error.what());
    } catch (const CLI::ParseError& error) {
        // `Success` and `ConfigError` both derive from `ParseError`, so this handler has to come
        // last or it would catch them too.
        throw std::runtime_error(std::string(error.what()) + " (see --help)");
    }
    return options;
}

} // namespace morvane
