/*
 * Reads the framebuffer back once, on construction, into top-down RGB rows, which saving wraps for
 * SDL_image without touching GL again.
 */
#include "platform/desktop/screenshot.hpp"

#include "platform/desktop/surface.hpp"

#include <GLES3/gl3.h>
#include <SDL_image.h>

namespace morvane {

Screenshot::Screenshot(glm::ivec2 size) : size_(size) {
    std::vector<std::array<std::uint8_t, 4>> bottomUp(static_cast<std::size_t>(size.x * size.y));
    // RGBA rows need no padding under GL's default pack alignment of 4; RGB would stretch a
    // 5-pixel row from 15 bytes to 16.
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    pixels_.reserve(bottomUp.size());
    // GL returns the bottom row first, so a height of 3 is copied as rows 2, 1, 0.
    for (int y = size.y - 1; y >= 0; --y) {
        for (int x = 0; x < size.x; ++x) {
            const auto& pixel = bottomUp[y * size.x + x];
            pixels_.push_back({pixel[0], pixel[1], pixel[2]});
        }
    }
}

bool Screenshot::save(const std::string& path) const {
    constexpr int Bytes = sizeof(Rgb);
    // The surface borrows these pixels rather than copying them, so it must not outlive them.
    const Surface picture(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgb*>(pixels_.data()), size_.x,
                                                             size_.y, 8 * Bytes, size_.x * Bytes,
                                                             SDL_PIXELFORMAT_RGB24));
    return picture && IMG_SavePNG(picture.get(), path.c_str()) == 0;
}

} // namespace morvane
