#include "game/desktop_game.hpp"
#include "platform/core/lane.hpp"
#include "platform/core/report.hpp"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    using namespace morvane;
    // Before any thread starts.
    prepareProcess();
    try {
        if (const auto options = parseOptions(Program::Game, {argv + 1, argv + argc}))
            DesktopGame({.options = *options}).run();
        // The game is saved and gone. A lane still inside a call that never returned, to a sound server or a
        // keyring that does not answer, would meet the sound library's or the bus's own end as the process
        // unwinds; so the process ends at once instead.
        if (Lane::threadsStillRunning() > 0) {
            std::fflush(nullptr);
            std::_Exit(EXIT_SUCCESS);
        }
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        report(error.what());
        return EXIT_FAILURE;
    }
}
