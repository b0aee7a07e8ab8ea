#include "platform/desktop/gl_graphics.hpp"

#include <GLES3/gl3.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <thread>
#include <utility>

namespace morvane {

namespace {

// Blocks from this size on are mapped each on its own, and given back whole when freed.
constexpr int LargeBlock = 256 << 10;
// Enough to decode the game's pictures of a screen at once, beside the lane of outside pictures, while
// leaving the game thread a core.
constexpr unsigned MostOwnLanes = 3;
// What the driver is handed of decoded pictures between two frames. Copying a megabyte takes a slow
// software driver about a millisecond, a small share of a frame; making a texture's storage costs it about
// as much as filling it, so that is counted too.
constexpr std::size_t TakenBetweenFrames = std::size_t{1} << 20U;

// The whole pages that lie within these bytes, as their first address and their length; none if they lie
// within one page.
std::pair<std::uintptr_t, std::size_t> pagesWithin(const void* from, std::size_t bytes) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = (reinterpret_cast<std::uintptr_t>(from) + page - 1) / page * page;
    const auto end = (reinterpret_cast<std::uintptr_t>(from) + bytes) / page * page;
    return {start, end > start ? end - start : 0};
}

GLenum channelsOf(PixelFormat format) {
    return format == PixelFormat::Rgba ? GL_RGBA : GL_RED;
}

int countOwnLanes() {
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores > 2 ? cores - 2 : 1U, 1U, MostOwnLanes));
}

} // namespace

GlTexture::GlTexture(int width, int height, PixelFormat format, const void* pixels, std::size_t& totalBytes)
    : Texture(width, height, format), totalBytes_(totalBytes) {
    glGenTextures(1, &name_);
    fill(pixels);
    totalBytes_ += bytes();
}

// Its storage waits for the picture, so that the pixels are not held twice meanwhile.
GlTexture::GlTexture(PictureHeader header, PictureSource source, std::size_t& totalBytes)
    : Texture(header.width, header.height, PixelFormat::Rgba), isOwn_(source == PictureSource::Own),
      totalBytes_(totalBytes) {
    glGenTextures(1, &name_);
    totalBytes_ += bytes();
}

GlTexture::~GlTexture() {
    totalBytes_ -= bytes();
    glDeleteTextures(1, &name_);
}

void GlTexture::update(int x, int y, int blockWidth, int blockHeight, std::span<const std::uint8_t> pixels) {
    if (isPending()) {
        decoding_.cancel();
        decoded_ = {};
    }
    if (!hasStorage_)
        fill(std::vector<std::uint8_t>(bytes()).data());
    isOpaque_ = false;
    glBindTexture(GL_TEXTURE_2D, name_);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, blockWidth, blockHeight, channelsOf(format), GL_UNSIGNED_BYTE,
                    pixels.data());
}

void GlTexture::receive(Picture picture) {
    // A damaged picture leaves the texture transparent, which its user may want to know.
    if (!picture.rows || picture.width != width || picture.height != height) {
        fill(std::vector<std::uint8_t>(bytes()).data());
        isDamaged_ = true;
        return;
    }
    isOpaque_ = picture.isOpaque;
    decoded_ = std::move(picture);
}

std::size_t GlTexture::takeRows(std::size_t bytes) {
    if (!decoded_.rows)
        return 0;
    std::size_t spent = 0;
    if (!hasStorage_) {
        fill(nullptr);
        spent = this->bytes();
    }
    const std::size_t rowBytes = bytesPerPixel(format) * width;
    const auto rows = static_cast<int>(
        std::min<std::size_t>((bytes - std::min(bytes, spent)) / rowBytes, height - rowsTaken_));
    if (rows == 0)
        return spent;
    glBindTexture(GL_TEXTURE_2D, name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rowsTaken_, width, rows, channelsOf(format), GL_UNSIGNED_BYTE,
                    static_cast<const std::uint8_t*>(decoded_.pixels()) + rowBytes * rowsTaken_);
    rowsTaken_ += rows;
    // The driver has its own copy of the rows taken, so their pages go back to the system now rather than
    // with the last rows: a large picture is then not held twice meanwhile. Only pages wholly within the
    // picture go, so the block and the allocator's bookkeeping around it stay as they were.
    if (const auto [start, length] = pagesWithin(decoded_.pixels(), rowBytes * rowsTaken_); length > 0)
        madvise(reinterpret_cast<void*>(start), length, MADV_DONTNEED);
    if (rowsTaken_ == height)
        decoded_ = {};
    return spent + rowBytes * rows;
}

std::size_t GlTexture::heldPictureBytes() const {
    if (!decoded_.rows)
        return 0;
    const auto [start, length] = pagesWithin(decoded_.pixels(), decoded_.bytes());
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> resident((length + page - 1) / page);
    if (length == 0 || mincore(reinterpret_cast<void*>(start), length, resident.data()) != 0)
        return decoded_.bytes();
    const auto held = std::ranges::count_if(resident, [](unsigned char state) { return (state & 1U) != 0; });
    return decoded_.bytes() - length + static_cast<std::size_t>(held) * page;
}

void GlTexture::fill(const void* pixels) {
    hasStorage_ = true;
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
}

// Pictures pass through memory as large blocks: decoded, then copied by the driver. Left to itself, malloc
// keeps such blocks in its heap once the first has been freed, and a heap in pieces never shrinks, so
// resident memory would creep up with every picture loaded. A fixed threshold keeps them out of the heap.
GlGraphics::GlGraphics(const Setup& setup)
    : awaitsPictures_(setup.awaitsPictures), allowance_(TakenBetweenFrames),
      decoder_({.ownLanes = countOwnLanes(), .isAwaited = setup.awaitsPictures}) {
    mallopt(M_MMAP_THRESHOLD, LargeBlock);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest_);
}

GlGraphics::GlGraphics() : GlGraphics(Setup{}) {}

std::shared_ptr<Texture> GlGraphics::decode(std::string_view file) {
    return load(file, PictureSource::Own);
}

std::shared_ptr<Texture> GlGraphics::decodeOutside(std::string_view file) {
    return load(file, PictureSource::Outside);
}

std::shared_ptr<Texture> GlGraphics::load(std::string_view file, PictureSource source) {
    handOver();
    const auto header = readPictureHeader(file);
    if (!header || !fitsInTexture(header->width, header->height))
        return nullptr;
    auto texture = std::make_shared<GlTexture>(*header, source, textureBytes_);
    // The texture owns the decoding, so it is here whenever its picture is delivered.
    Handle decoding =
        decoder_.decode(std::string(file), *header, source,
                        [into = texture.get()](Picture picture) { into->receive(std::move(picture)); });
    if (!decoding.isActive())
        return nullptr;
    texture->awaitPicture(std::move(decoding));
    decoding_.push_back(texture);
    return texture;
}

void GlGraphics::takeDecodedPictures(std::span<const Texture* const> passedOver) {
    decoder_.poll();
    for (const std::weak_ptr<GlTexture>& texture : decoding_) {
        const auto pending = texture.lock();
        if (pending && pending->isOwn() && pending->isDecoded() &&
            std::ranges::find(passedOver, pending.get()) != passedOver.end())
            pending->takeRows(std::numeric_limits<std::size_t>::max());
    }
    allowance_ = TakenBetweenFrames;
    handOver();
}

void GlGraphics::prepareFrame() {
    if (!awaitsPictures_)
        return;
    decoder_.poll();
    const std::size_t left = std::exchange(allowance_, std::numeric_limits<std::size_t>::max());
    handOver();
    allowance_ = left;
}

void GlGraphics::handOver() {
    if (decoding_.empty())
        return;
    // What is gone has nothing left to take.
    std::erase_if(decoding_, [this](const std::weak_ptr<GlTexture>& texture) {
        const auto pending = texture.lock();
        // A texture whose storage is yet to be made waits for an allowance that holds it, unless it would
        // never find one.
        const auto canStart = [&] {
            return pending->bytes() <= allowance_ || allowance_ == TakenBetweenFrames;
        };
        if (pending && allowance_ > 0 && pending->isDecoded() && (pending->isStarted() || canStart()))
            allowance_ -= std::min(allowance_, pending->takeRows(allowance_));
        return !pending || !pending->isPending();
    });
    // A burst of loading leaves the heaps in pieces, whose free pages malloc keeps resident unless told.
    if (decoding_.empty())
        malloc_trim(0);
}

std::shared_ptr<Texture> GlGraphics::create(int width, int height, PixelFormat format) {
    const std::vector<std::uint8_t> clear(bytesPerPixel(format) * width * height);
    return std::make_shared<GlTexture>(width, height, format, clear.data(), textureBytes_);
}

} // namespace morvane
