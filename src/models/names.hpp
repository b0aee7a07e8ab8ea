#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <type_traits>

namespace morvane {

// The names that an enum's values go by in files and reports, in the order of the values. Each enum that has
// names specialises this right below its definition.
template <class E>
inline constexpr auto EnumNames = nullptr;

template <class E>
concept NamedEnum = std::is_enum_v<E> && !std::is_null_pointer_v<decltype(EnumNames<E>)>;

template <NamedEnum E>
constexpr std::string_view nameOf(E value) {
    return EnumNames<E>[static_cast<std::size_t>(value)];
}

template <NamedEnum E>
constexpr auto valuesOf() {
    std::array<E, EnumNames<E>.size()> values{};
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<E>(i);
    return values;
}

template <NamedEnum E>
constexpr std::optional<E> fromName(std::string_view name) {
    for (const E value : valuesOf<E>()) {
        if (nameOf(value) == name)
            return value;
    }
    return std::nullopt;
}

} // namespace morvane
