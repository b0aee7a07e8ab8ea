/*
 * Reads commands from standard input and answers each with one line of JSON, flushed at once so
 * that a driving program can wait for it; the end of input exits the game.
 */
#include "platform/core/report.hpp"
#include "playtest/playtest.hpp"

#include <nlohmann/json.hpp>

#include <iostream>

int main(int argc, char** argv) {
    using namespace morvane;
    try {
        const auto options = parseOptions(Program::Playtest, {argv + 1, argv + argc});
        if (!options)
            return EXIT_SUCCESS;
        Playtest playtest(*options);
        for (std::string line; std::getline(std::cin, line);)
            std::cout << encodeJson(playtest.execute(line)) << std::endl;
        playtest.exit();
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        report(error.what());
        return EXIT_FAILURE;
    }
}
