#include "platform/desktop/gl_graphics.hpp"

#include "platform/desktop/surface.hpp"

#include <GLES3/gl3.h>
#include <SDL_image.h>
#include <malloc.h>

#include <vector>

namespace morvane {

namespace {

constexpr unsigned Opaque = 255;
// Blocks from this size on are mapped each on its own, and given back whole when freed.
constexpr int LargeBlock = 256 << 10;

GLenum channelsOf(PixelFormat format) {
    return format == PixelFormat::Rgba ? GL_RGBA : GL_RED;
}

// True if every pixel is opaque.
bool premultiply(std::span<std::uint8_t> pixels) {
    bool isOpaque = true;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        const unsigned alpha = pixels[i + 3];
        if (alpha == Opaque)
            continue;
        isOpaque = false;
        for (std::uint8_t& channel : pixels.subspan(i, 3))
            channel = static_cast<std::uint8_t>((channel * alpha + Opaque / 2) / Opaque);
    }
    return isOpaque;
}

bool fitsInTexture(const SDL_Surface& picture) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    return picture.w <= largest && picture.h <= largest;
}

} // namespace

GlTexture::GlTexture(int width, int height, PixelFormat format, const void* pixels, std::size_t& totalBytes)
    : Texture(width, height, format), totalBytes_(totalBytes) {
    glGenTextures(1, &name_);
    glBindTexture(GL_TEXTURE_2D, name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, format == PixelFormat::Rgba ? GL_RGBA8 : GL_R8, width, height, 0,
                 channelsOf(format), GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (format == PixelFormat::Coverage) {
        for (const GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A})
            glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
    }
    totalBytes_ += bytes();
}

GlTexture::~GlTexture() {
    totalBytes_ -= bytes();
    glDeleteTextures(1, &name_);
}

void GlTexture::update(int x, int y, int blockWidth, int blockHeight, std::span<const std::uint8_t> pixels) {
    isOpaque = false;
    glBindTexture(GL_TEXTURE_2D, name_);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, blockWidth, blockHeight, channelsOf(format), GL_UNSIGNED_BYTE,
                    pixels.data());
}

// Pictures pass through memory as large blocks: decoded, converted, then copied by the driver. Left to
// itself, malloc keeps such blocks in its heap once the first has been freed, and a heap in pieces never
// shrinks, so resident memory would creep up with every picture loaded. A fixed threshold keeps them out of
// the heap.
GlGraphics::GlGraphics() {
    mallopt(M_MMAP_THRESHOLD, LargeBlock);
}

std::shared_ptr<Texture> GlGraphics::decode(std::string_view file) {
    Surface picture(IMG_Load_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), SDL_TRUE));
    if (picture && picture->format->format != SDL_PIXELFORMAT_RGBA32)
        picture.reset(SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!picture || !fitsInTexture(*picture))
        return nullptr;

    const std::span pixels(static_cast<std::uint8_t*>(picture->pixels),
                           std::size_t{4} * picture->w * picture->h);
    const bool isOpaque = premultiply(pixels);
    auto texture =
        std::make_shared<GlTexture>(picture->w, picture->h, PixelFormat::Rgba, pixels.data(), textureBytes_);
    texture->isOpaque = isOpaque;
    return texture;
}

std::shared_ptr<Texture> GlGraphics::create(int width, int height, PixelFormat format) {
    const std::vector<std::uint8_t> clear(bytesPerPixel(format) * width * height);
    return std::make_shared<GlTexture>(width, height, format, clear.data(), textureBytes_);
}

} // namespace morvane
