#pragma once

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

namespace morvane::bake {

/// A fault in a recipe, a drawing or a file, worded for the artist who has to mend it.
class Error : public std::runtime_error {
public:
    template <typename... Args>
    explicit Error(fmt::format_string<Args...> format, Args&&... args)
        : std::runtime_error(fmt::format(format, std::forward<Args>(args)...)) {}
};

} // namespace morvane::bake
