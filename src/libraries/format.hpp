#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace morvane {

// An amount as the player reads it: "999", "1.23千", "412.6万", "1.00e+24".
std::string formatNumber(double value);
// The shortest form with at most 14 significant digits: "3", "1.6".
std::string plainNumber(double value);
// "mm:ss", or "hh:mm:ss" from one hour on.
std::string changeSeconds(double seconds);

using FormatArgument = std::variant<double, std::string_view>;

std::string fillFormat(std::string_view format, std::initializer_list<FormatArgument> arguments);

// Fills `%s`, `%d` and `%.2f` (with any one digit) in order, and turns `%%` into a percent sign. The format
// may come from data: whatever else it holds, and a placeholder that has no argument, stays as it is written.
template <class... Arguments>
std::string formatText(std::string_view format, const Arguments&... arguments) {
    [[maybe_unused]] const auto convert = []<class T>(const T& argument) -> FormatArgument {
        if constexpr (std::is_arithmetic_v<T>)
            return static_cast<double>(argument);
        else
            return std::string_view(argument);
    };
    return fillFormat(format, {convert(arguments)...});
}

} // namespace morvane
