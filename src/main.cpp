#include "game/desktop_game.hpp"
#include "platform/core/report.hpp"

#include <csignal>

int main(int argc, char** argv) {
    using namespace morvane;
    // A write to a pipe or socket whose reader has gone fails with an error, which each writer handles; the
    // signal would end the game without its save. Every thread started later inherits this.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        if (const auto options = parseOptions(Program::Game, {argv + 1, argv + argc}))
            DesktopGame({.options = *options}).run();
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        report(error.what());
        return EXIT_FAILURE;
    }
}
