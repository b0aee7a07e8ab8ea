#pragma once

#include "platform/display/canvas.hpp"

namespace morvane::testing {

// Graphics without a device: every picture is a blank square.
class BlankGraphics : public Graphics {
public:
    std::shared_ptr<Texture> decode(std::string_view /*file*/) override {
        return std::make_shared<Blank>(100, 100, PixelFormat::Rgba, &arePicturesWaiting);
    }
    std::shared_ptr<Texture> create(int width, int height, PixelFormat format) override {
        return std::make_shared<Blank>(width, height, format, nullptr);
    }
    std::size_t textureBytes() const override { return 0; }

    // As a device that has yet to take the pictures decoded so far.
    bool arePicturesWaiting = false;

private:
    struct Blank : Texture {
        Blank(int width, int height, PixelFormat format, const bool* isWaiting)
            : Texture(width, height, format), isWaiting_(isWaiting) {}
        void update(int, int, int, int, std::span<const std::uint8_t>) override {}
        bool isWaiting() const override { return isWaiting_ && *isWaiting_; }

        const bool* isWaiting_;
    };
};

} // namespace morvane::testing
