/*
 * Turns numbers into text for display and fills placeholders in format strings. `fillFormat` walks
 * the format from left to right, lets `placeholderLength` recognise what stands at the front, and
 * hands each placeholder with its argument to `fill`.
 */
#include "libraries/format.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace morvane {

namespace {

struct Unit {
    double divisor;
    std::string_view letter;
};

// The search takes the first divisor that the value reaches, so the order must stay from largest
// to smallest.
constexpr std::array<Unit, 6> UnitsLargestFirst{
    {{1e20, "垓"}, {1e16, "京"}, {1e12, "兆"}, {1e8, "億"}, {1e4, "万"}, {1e3, "千"}}};
constexpr double BeyondUnits = 1e24;

std::string wholePart(double value) {
    // Adding zero turns the negative zero of, say, -0.5 into a plain one.
    return fmt::format("{:.0f}", std::trunc(value) + 0.0);
}

// The length of the placeholder that the text starts with; 0 if it starts with none.
std::size_t placeholderLength(std::string_view text) {
    if (text.starts_with("%s") || text.starts_with("%d"))
        return 2;
    const bool isFixed =
        text.size() >= 4 && text.starts_with("%.") && text[2] >= '0' && text[2] <= '9' && text[3] == 'f';
    return isFixed ? 4 : 0;
}

// Text goes in as it is, whichever placeholder it meets. The last line relies on
// `placeholderLength` having let through just one digit after the point.
std::string fill(std::string_view placeholder, const FormatArgument& argument) {
    const double* number = std::get_if<double>(&argument);
    if (!number)
        return std::string(std::get<std::string_view>(argument));
    if (placeholder == "%s")
        return plainNumber(*number);
    if (placeholder == "%d")
        return wholePart(*number);
    return fmt::format("{:.{}f}", *number, placeholder[2] - '0');
}

} // namespace

std::string formatNumber(double value) {
    // NaN must be caught first: it fails every comparison below, and would end up with the largest
    // unit.
    if (std::isnan(value))
        return "0";
    if (std::isinf(value))
        return value > 0 ? "∞" : "-∞";
    if (value >= BeyondUnits)
        return fmt::format("{:.2e}", value);
    for (const auto& [divisor, letter] : UnitsLargestFirst) {
        if (value < divisor)
            continue;
        // 1230 gives "1.23千" and 4126000 gives "412.6万". 12345678 gives 1234.5678, which is cut to
        // "1234万". Negative amounts reach no divisor and are written out whole.
        const double quotient = value / divisor;
        if (quotient >= 1000)
            return wholePart(quotient).append(letter);
        return fmt::format("{:.{}f}{}", quotient, quotient >= 100 ? 1 : 2, letter);
    }
    return wholePart(value);
}

std::string plainNumber(double value) {
    // A zero has no sign, for "-0" would be read back as "0".
    return fmt::format("{:.14g}", value == 0 ? 0.0 : value);
}

std::string changeSeconds(double seconds) {
    // NaN and negative times count as 0, and the cap keeps the cast within range. 3725 seconds
    // give 1 hour, 62 % 60 = 2 minutes and 5 seconds: "01:02:05".
    const auto total = static_cast<long long>(seconds > 0 ? std::min(seconds, 1e15) : 0);
    const std::string minutesAndSeconds = fmt::format("{:02}:{:02}", total / 60 % 60, total % 60);
    return total < 3600 ? minutesAndSeconds : fmt::format("{:02}:{}", total / 3600, minutesAndSeconds);
}

std::string fillFormat(std::string_view format, std::initializer_list<FormatArgument> arguments) {
    std::string text;
    const FormatArgument* next = arguments.begin();
    while (!format.empty()) {
        std::size_t length = placeholderLength(format);
        if (length > 0 && next != arguments.end()) {
            text += fill(format.substr(0, length), *next++);
        } else {
            // A placeholder without an argument loses just its "%" here, and the rest follows as
            // plain text: "%d/%d 50%%" with 3 gives "3/%d 50%".
            text += format.front();
            length = format.starts_with("%%") ? 2 : 1;
        }
        format.remove_prefix(length);
    }
    return text;
}

} // namespace morvane
