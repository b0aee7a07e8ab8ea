#pragma once

#include "drawing.hpp"
#include "field.hpp"
#include "packer.hpp"
#include "source.hpp"

#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace morvane::bake {

/// The bytes of baked files, by their paths in the resource folder.
using Files = std::map<std::string, std::string>;

/// One output of a recipe: a picture, a sheet, a skeleton or a copy. Planning a target composes its sources
/// but renders nothing, so its digest is cheap and does not depend on the machine's fonts or libraries.
struct Target {
    std::string path;
    std::vector<Source> sources;
    std::string settings;                                   ///< Whatever else decides the baked files.
    std::function<Files(std::span<const Sprite>)> assemble; ///< Takes the rendered sources, in order.

    std::string digest() const;
};

/// Where the names in a recipe are looked up.
struct Workbench {
    Library& library;
    fs::path recipe;
};

Target planPicture(const Field& picture, const Workbench& bench);
Target planSheet(const Field& sheet, const Workbench& bench);
Target planCopy(const Field& copy, const Workbench& bench);
Target planSkeleton(const Field& skeleton, const Workbench& bench);

/// The output's `path`, checked to lie in the resource folder.
std::string outputPath(const Field& output);
int oversampleOf(const Field& factor);
Packing packSprites(std::span<const Sprite> sprites, int maxSide);
Image paintPage(std::span<const Sprite> sprites, const Packing& packing, std::size_t page);

} // namespace morvane::bake
