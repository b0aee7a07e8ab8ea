/*
 * Takes a command line apart from the left: each reader removes what it used from rest_, so the
 * calls must follow the order of the arguments.
 */
#include "playtest/arguments.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <utility>

namespace morvane {

namespace {

constexpr std::string_view Blanks = " \t";
constexpr double FarthestCoordinate = 1e6;

} // namespace

Arguments::Arguments(std::string_view line) : rest_(line) {
    if (rest_.ends_with('\r'))
        rest_.remove_suffix(1);
}

std::string_view Arguments::word() {
    rest_.remove_prefix(std::min(rest_.find_first_not_of(Blanks), rest_.size()));
    const std::string_view word = rest_.substr(0, rest_.find_first_of(Blanks));
    // Just one blank goes with the word, and text() keeps any further ones: once "press" is read
    // from "press  Go", " Go" remains.
    rest_.remove_prefix(std::min(word.size() + 1, rest_.size()));
    return word;
}

double Arguments::number(double lowest, double highest) {
    const std::string_view digits = word();
    double value = 0;
    const auto [end, error] = std::from_chars(digits.begin(), digits.end(), value);
    // The range test is negated so that a parsed "nan" fails it too, and comparing end refuses
    // trailing characters, as in "12x".
    if (error != std::errc() || end != digits.end() || !(value >= lowest && value <= highest))
        throw CommandError(
            fmt::format("expected a number from {} to {}, not \"{}\"", lowest, highest, digits));
    return value;
}

Point Arguments::point() {
    const auto coordinate = [this] {
        return static_cast<float>(number(-FarthestCoordinate, FarthestCoordinate));
    };
    // Braces guarantee evaluation from left to right, so x is read before y.
    return {coordinate(), coordinate()};
}

std::string Arguments::text() {
    if (rest_.empty())
        throw CommandError("an argument is missing");
    return std::string(std::exchange(rest_, {}));
}

void Arguments::finish() {
    if (const std::string_view extra = word(); !extra.empty())
        throw CommandError(fmt::format("unexpected \"{}\"", extra));
}

} // namespace morvane
