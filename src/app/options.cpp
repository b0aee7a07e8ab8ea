#include "app/options.hpp"

#include <CLI/App.hpp>
#include <CLI/Config.hpp>
#include <CLI/Formatter.hpp>

#include <algorithm>

namespace morvane {

namespace {

constexpr std::int64_t LastSecondOfYear9999 = 253402300799;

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

// As validators do, both answer with what is wrong, or with nothing.
std::string normaliseOrigin(std::string& origin) {
    if (origin.ends_with('/'))
        origin.pop_back();
    const bool hasScheme = origin.starts_with("http://") || origin.starts_with("https://");
    const std::string host = hasScheme ? origin.substr(origin.find("//") + 2) : "";
    const auto isAllowed = [](unsigned char c) {
        return std::isalnum(c) ||
               std::string_view("-._:[]").find(static_cast<char>(c)) != std::string_view::npos;
    };
    if (host.empty() || host.front() == ':' || !std::ranges::all_of(host, isAllowed))
        return "expected http:// or https://, a host and perhaps a port";
    return {};
}

std::string checkReadable(const std::string& file) {
    std::error_code ignored;
    const bool isReadable = !std::filesystem::is_directory(file, ignored) && std::ifstream(file).is_open();
    return isReadable ? "" : "cannot read " + file;
}

void describe(CLI::App& parser, Program program, Options& options) {
    Config& config = options.config;
    parser.add_option("url", options.url, "A URL to open the game with")->configurable(false);
    parser
        .add_option("--data-dir", options.dataDir,
                    "Where the saves are kept; by default $XDG_DATA_HOME/morvane")
        ->type_name("DIR");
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
    if (program == Program::Playtest) {
        parser.add_option("--seed", options.seed, "The seed of the random generator")->type_name("N");
        parser.add_option("--clock", options.clock, "Where the wall clock starts")
            ->type_name("UNIX_SECONDS")
            ->check(CLI::Range(std::int64_t{0}, LastSecondOfYear9999).description(""));
    }
    for (const KeyOption& option : KeyOptions)
        parser.add_option(option.name, config.keys.*option.key, option.help)->group("Service keys");

    parser.set_config("--config", "", "A file of options, one a line: server = \"https://example.org\"")
        ->type_name("FILE")
        ->check(CLI::Validator(checkReadable, ""));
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
    describe(parser, program, options);
    std::ranges::reverse(arguments); // the parser takes them from the back
    try {
        parser.parse(arguments);
    } catch (const CLI::Success& request) {
        parser.exit(request);
        return std::nullopt;
    } catch (const CLI::ConfigError& error) {
        throw std::runtime_error(std::string("the config file is wrong: ") + error.what());
    } catch (const CLI::ParseError& error) {
        throw std::runtime_error(std::string(error.what()) + " (see --help)");
    }
    return options;
}

} // namespace morvane
