#pragma once

#include "platform/display/geometry.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace morvane {

// Coverage is one byte a pixel, and draws as white of that opacity.
enum class PixelFormat { Rgba, Coverage };

constexpr std::size_t bytesPerPixel(PixelFormat format) {
    return format == PixelFormat::Rgba ? 4 : 1;
}

// A picture in the graphics back end, with premultiplied alpha.
class Texture {
public:
    Texture(int width, int height, PixelFormat format) : width(width), height(height), format(format) {}
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    virtual ~Texture() = default;

    Size size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    std::size_t bytes() const { return bytesPerPixel(format) * width * height; }

    // Replaces a block of pixels with rows in the texture's format.
    virtual void update(int x, int y, int blockWidth, int blockHeight,
                        std::span<const std::uint8_t> pixels) = 0;

    // Every pixel has full alpha, so it hides what lies under it and dims nothing that it multiplies.
    virtual bool isOpaque() const { return false; }
    // Its pixels are still to be handed to the device, as those of a picture decoded in the background may
    // be.
    virtual bool isWaiting() const { return false; }
    // Its picture proved damaged as it was decoded, so that it stays transparent however long it is drawn.
    virtual bool isDamaged() const { return false; }

    const int width;
    const int height;
    const PixelFormat format;
};

// Makes textures.
class Graphics {
public:
    virtual ~Graphics() = default;

    // From the bytes of a PNG or JPEG file; null if they are not a picture. A back end may decode it later,
    // so damage found only inside the picture's data leaves it transparent, and damaged once it is no longer
    // waiting.
    virtual std::shared_ptr<Texture> decode(std::string_view file) = 0;
    // The same for a picture that came from outside, which waits behind the game's own.
    virtual std::shared_ptr<Texture> decodeOutside(std::string_view file) { return decode(file); }
    // A transparent one.
    virtual std::shared_ptr<Texture> create(int width, int height, PixelFormat format) = 0;
    // The memory of all textures that exist now.
    virtual std::size_t textureBytes() const = 0;
};

enum class Blend { Normal, Additive };

struct Vertex {
    Point position;
    Point uv;
    Color color;
};

// Where a frame is drawn, in content points. Batching is the back end's business. A null texture is plain
// white; one that is waiting for its pixels draws nothing, nor does what it masks.
class Canvas {
public:
    virtual ~Canvas() = default;

    // Corners clockwise from the top left.
    virtual void drawQuad(const Texture* texture, const std::array<Vertex, 4>& corners, Blend blend) = 0;
    virtual void drawTriangles(const Texture* texture, std::span<const Vertex> vertices, Blend blend) = 0;

    // Clips nest.
    virtual void pushClip(const Rect& clip) = 0;
    virtual void popClip() = 0;

    // Multiplies what is drawn by the brightness of a texture, and hides what lies outside it. `toUv` maps
    // content points into the texture. The innermost mask alone applies.
    virtual void pushMask(const Texture& mask, const Transform& toUv) = 0;
    // The same, but multiplies by the texture's colours, and extends its rim outwards.
    virtual void pushFill(const Texture& fill, const Transform& toUv) = 0;
    // Ends either.
    virtual void popMask() = 0;

    // Finishes what has been drawn so far, after which its textures may be overwritten.
    virtual void flush() = 0;

    virtual float pixelsPerPoint() const = 0;
};

// What a node has inherited by the time it is drawn, its own share included.
struct Pen {
    Transform transform;
    Color color;
    Blend blend = Blend::Normal;

    void drawRect(Canvas& canvas, const Texture* texture, const Rect& rect,
                  const Rect& uv = {0, 0, 1, 1}) const {
        canvas.drawQuad(texture,
                        {{{transform(Point{rect.left, rect.top}), {uv.left, uv.top}, color},
                          {transform(Point{rect.right, rect.top}), {uv.right, uv.top}, color},
                          {transform(Point{rect.right, rect.bottom}), {uv.right, uv.bottom}, color},
                          {transform(Point{rect.left, rect.bottom}), {uv.left, uv.bottom}, color}}},
                        blend);
    }
};

} // namespace morvane
