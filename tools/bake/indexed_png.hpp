#pragma once

#include "image.hpp"

#include <string>

namespace morvane::bake {

/// Encodes the image with at most `colors` (2 to 256) colours, chosen to suit it. Fully transparent pixels
/// stay so, and an image with few enough colours keeps them all.
std::string toIndexedPng(const Image& image, int colors);

} // namespace morvane::bake
