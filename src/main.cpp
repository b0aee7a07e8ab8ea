#include "game/desktop_game.hpp"
#include "platform/core/report.hpp"

int main(int argc, char** argv) {
    using namespace morvane;
    // Before any thread starts.
    prepareProcess();
    try {
        if (const auto options = parseOptions(Program::Game, {argv + 1, argv + argc}))
            DesktopGame({.options = *options}).run();
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        report(error.what());
        return EXIT_FAILURE;
    }
}
