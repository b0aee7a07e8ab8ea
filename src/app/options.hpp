#pragma once

#include "config/config.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace morvane {

enum class Program { Game, Playtest };

// What the command line and the config file ask for.
struct Options {
    Config config;
    // Empty for the user's own.
    std::filesystem::path dataDir;
    // The URL that started the game, if one did.
    std::string url;
    // Of the playtest driver only.
    std::optional<std::uint64_t> seed;
    std::optional<std::int64_t> clock;
};

// `arguments` are without the program's name. Nothing when they asked for the help or the version, which has
// then been printed. Throws, with a message of one line, if they or the config file are wrong.
std::optional<Options> parseOptions(Program program, std::vector<std::string> arguments);

} // namespace morvane
