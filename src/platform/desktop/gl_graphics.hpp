#pragma once

#include "platform/display/canvas.hpp"

namespace morvane {

// A texture of the current OpenGL context.
class GlTexture final : public Texture {
public:
    // `pixels` may be null. `totalBytes` counts the texture for as long as it lives.
    GlTexture(int width, int height, PixelFormat format, const void* pixels, std::size_t& totalBytes);
    ~GlTexture() override;

    void update(int x, int y, int blockWidth, int blockHeight, std::span<const std::uint8_t> pixels) override;
    unsigned name() const { return name_; }

private:
    unsigned name_ = 0;
    std::size_t& totalBytes_;
};

// Makes the textures that `GlCanvas` draws. It needs a window's context, and outlives its textures.
class GlGraphics final : public Graphics {
public:
    GlGraphics();

    std::shared_ptr<Texture> decode(std::string_view file) override;
    std::shared_ptr<Texture> create(int width, int height, PixelFormat format) override;
    std::size_t textureBytes() const override { return textureBytes_; }

private:
    std::size_t textureBytes_ = 0;
};

} // namespace morvane
