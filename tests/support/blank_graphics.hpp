#pragma once

#include "platform/display/canvas.hpp"
#include "platform/display/picture_header.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace morvane::testing {

// Graphics without a device: every picture is a blank square, or, if the test asks, a blank of the size that
// its header says. It counts the bytes of the pictures' textures while they live. It decodes nothing, so a
// test that needs a picture that a real decoder would refuse puts a mark of its choosing into the file's
// data, and that picture proves damaged as soon as it is no longer waiting.
class BlankGraphics : public Graphics {
public:
    std::shared_ptr<Texture> decode(std::string_view file) override {
        const auto header = readPictureHeader(file);
        auto texture = isSizedByHeader && header
                           ? std::make_shared<Blank>(header->width, header->height, PixelFormat::Rgba,
                                                     &arePicturesWaiting)
                           : std::make_shared<Blank>(100, 100, PixelFormat::Rgba, &arePicturesWaiting);
        texture->isBroken = !damageMark.empty() && file.find(damageMark) != file.npos;
        std::erase_if(decoded_, [](const auto& each) { return each.expired(); });
        decoded_.push_back(texture);
        ++decodes;
        return texture;
    }
    std::shared_ptr<Texture> create(int width, int height, PixelFormat format) override {
        return std::make_shared<Blank>(width, height, format, nullptr);
    }
    // Of the decoded pictures alone.
    std::size_t textureBytes() const override {
        std::size_t bytes = 0;
        for (const auto& each : decoded_) {
            if (const auto texture = each.lock())
                bytes += texture->bytes();
        }
        return bytes;
    }

    // As a device that has yet to take the pictures decoded so far.
    bool arePicturesWaiting = false;
    bool isSizedByHeader = false;
    // Marks a damaged picture, unless it is empty.
    std::string damageMark;
    int decodes = 0;

private:
    struct Blank : Texture {
        Blank(int width, int height, PixelFormat format, const bool* isWaiting)
            : Texture(width, height, format), isWaiting_(isWaiting) {}
        void update(int, int, int, int, std::span<const std::uint8_t>) override {}
        bool isWaiting() const override { return isWaiting_ && *isWaiting_; }
        bool isDamaged() const override { return isBroken && !isWaiting(); }

        const bool* isWaiting_;
        bool isBroken = false;
    };

    std::vector<std::weak_ptr<Texture>> decoded_;
};

} // namespace morvane::testing
