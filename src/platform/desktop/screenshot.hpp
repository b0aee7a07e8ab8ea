#pragma once

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace morvane {

// The pixels of the frame that was last drawn and has not been presented.
class Screenshot {
public:
    using Rgb = std::array<std::uint8_t, 3>;

    explicit Screenshot(glm::ivec2 size);

    Rgb at(int x, int y) const { return pixels_.at(y * size_.x + x); }
    // As a PNG file. False if it cannot be written.
    bool save(const std::string& path) const;

private:
    glm::ivec2 size_;
    std::vector<Rgb> pixels_;
};

} // namespace morvane
