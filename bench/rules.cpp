/*
 * Times one run of the balance simulation and relates it to the hours of play it covered.
 */
#include "benchmarks.hpp"

#include "balance/simulation.hpp"

namespace morvane {

void benchRules(Scorecard& card) {
    const Stopwatch stopwatch;
    const BalanceReport report = simulate({});
    const Milliseconds elapsed = stopwatch.elapsed();

    std::chrono::duration<double, std::chrono::hours::period> played{};
    for (const RunReport& run : report.runs)
        played += run.length;
    card.note("played, to the last milestone", played.count(), "h");
    // Milliseconds of real time per simulated hour: 6,000 ms for 12 hours gives 500.
    card.atMost("an hour of play", elapsed / played.count(), 1000, "ms");
}

} // namespace morvane
