#pragma once

#include "platform/display/canvas.hpp"

namespace morvane::testing {

// Graphics without a device: every picture is a blank square.
class BlankGraphics : public Graphics {
public:
    std::shared_ptr<Texture> decode(std::string_view /*file*/) override {
        return create(100, 100, PixelFormat::Rgba);
    }
    std::shared_ptr<Texture> create(int width, int height, PixelFormat format) override {
        return std::make_shared<Blank>(width, height, format);
    }
    std::size_t textureBytes() const override { return 0; }

private:
    struct Blank : Texture {
        using Texture::Texture;
        void update(int, int, int, int, std::span<const std::uint8_t>) override {}
    };
};

} // namespace morvane::testing
