#pragma once

#include "source.hpp"

#include <span>

namespace morvane::bake {

/// Lays rendered sources side by side, each over its name, for an artist to judge them together. Large ones
/// are scaled down.
Image makeContactSheet(std::span<const Source* const> sources, std::span<const Sprite> sprites);

} // namespace morvane::bake
