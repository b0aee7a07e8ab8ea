#pragma once

#include "targets.hpp"

#include <string_view>
#include <vector>

namespace morvane::bake {

inline constexpr std::string_view recipeSuffix = ".recipe.json";

/// The recipe at `path`, or all those below it, in a fixed order.
std::vector<fs::path> findRecipes(const fs::path& path);

/// Reads a recipe, expands its templates and plans its outputs.
std::vector<Target> planRecipe(const fs::path& recipe, Library& library);

} // namespace morvane::bake
