/*
 * Builds the whole line first, then hands it to stderr in one call.
 */
#include "platform/core/report.hpp"

#include <cstdio>
#include <string>

namespace morvane {

void report(std::string_view message) {
    const std::string line = "morvane: " + std::string(message) + '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

} // namespace morvane
