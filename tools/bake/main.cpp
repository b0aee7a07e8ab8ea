/*
 * Parses the command line into Options, runs the Baker with them and prints what it reports. The
 * exit code is a failure when the report lists problems or an exception arrives here, so scripts
 * can rely on it.
 */
#include "baker.hpp"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdlib>

int main(int argc, char** argv) {
    using namespace morvane::bake;

    try {
        Options options;
        CLI::App app("Bakes the recipes in art/ into res/. See art/README.md.");
        app.add_option("recipes", options.recipes, "Recipes, or folders of them (default: all)");
        app.add_option("--root", options.root,
                       "The folder that holds art/ and res/ (default: the current one)");
        app.add_option("--only", options.only, "Only the outputs whose path contains one of these texts");
        app.add_option("--contact", options.contactFolder,
                       "Write a contact sheet for each recipe into this folder");
        // Zero is refused: inParallel, given no jobs, starts no thread and calls nothing.
        app.add_option("-j,--jobs", options.jobs, "Threads to render on")->check(CLI::PositiveNumber);
        app.add_flag("--force", options.force, "Render even what is up to date");
        app.add_flag("--check", options.check, "Write nothing; fail if res/ does not match its sources");
        // On bad arguments or a request for help this macro returns from main with the parser's
        // own exit code. The options are filled in only here, so the baker must be made
        // afterwards.
        CLI11_PARSE(app, argc, argv);

        const Report report = Baker(options).run();
        for (const std::string& file : report.removed)
            fmt::print("removed {}\n", file);
        // Problems go to the error stream, and the summary is still printed after them.
        for (const std::string& problem : report.problems)
            fmt::print(stderr, "{}\n", problem);
        fmt::print("{} files written, {} outputs were up to date\n", report.written.size(), report.upToDate);
        return report.problems.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return EXIT_FAILURE;
    }
}
