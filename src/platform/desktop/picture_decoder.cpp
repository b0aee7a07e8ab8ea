#include "platform/desktop/picture_decoder.hpp"

#include "platform/desktop/surface.hpp"

#include <SDL_image.h>

#include <cstring>
#include <span>

namespace morvane {

namespace {

constexpr unsigned Opaque = 255;
constexpr std::string_view PngSignature = "\x89PNG\r\n\x1a\n";
// The signature, then the header chunk's length and type; its width and height follow.
constexpr std::size_t PngSizeOffset = PngSignature.size() + 8;
constexpr std::size_t ChunkFraming = 12;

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

std::uint32_t readBigEndian(std::string_view bytes) {
    std::uint32_t value = 0;
    for (const char byte : bytes.substr(0, 4))
        value = (value << 8U) | static_cast<unsigned char>(byte);
    return value;
}

} // namespace

Picture decodePicture(std::string_view file) {
    Surface surface(IMG_Load_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), SDL_TRUE));
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32)
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!surface)
        return {};

    // Rows are packed, the padding, if any, squeezed out in place.
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    const std::size_t rowBytes = std::size_t{4} * surface->w;
    for (int row = 1; surface->pitch != static_cast<int>(rowBytes) && row < surface->h; ++row)
        std::memmove(pixels + row * rowBytes, pixels + static_cast<std::size_t>(row) * surface->pitch,
                     rowBytes);
    Picture picture{
        .width = surface->w, .height = surface->h, .isOpaque = premultiply({pixels, rowBytes * surface->h})};
    picture.surface.reset(surface.release());
    return picture;
}

void Picture::Release::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

const void* Picture::pixels() const {
    return surface ? surface->pixels : nullptr;
}

std::optional<PictureSize> readPngSize(std::string_view file) {
    if (!file.starts_with(PngSignature) || file.size() < PngSizeOffset + 8 ||
        file.substr(PngSignature.size() + 4, 4) != "IHDR")
        return std::nullopt;
    const PictureSize size{static_cast<int>(readBigEndian(file.substr(PngSizeOffset))),
                           static_cast<int>(readBigEndian(file.substr(PngSizeOffset + 4)))};
    if (size.width <= 0 || size.height <= 0)
        return std::nullopt;
    // Each chunk is its length, its type, its data and a checksum, up to the last one.
    for (std::size_t chunk = PngSignature.size(); chunk + ChunkFraming <= file.size();) {
        const std::size_t length = readBigEndian(file.substr(chunk));
        if (file.substr(chunk + 4, 4) == "IEND")
            return size;
        chunk += ChunkFraming + length;
    }
    return std::nullopt;
}

PictureDecoder::PictureDecoder(int workerCount) {
    // The loaders start on first use, which is not safe on several threads at once.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    for (int i = 0; i < workerCount; ++i)
        workers_.emplace_back([this](const std::stop_token& stop) { work(stop); });
}

PictureDecoder::~PictureDecoder() {
    for (std::jthread& worker : workers_)
        worker.request_stop();
    workers_.clear();
}

std::future<Picture> PictureDecoder::decode(std::string file) {
    std::packaged_task<Picture()> task([file = std::move(file)] { return decodePicture(file); });
    auto picture = task.get_future();
    {
        const std::scoped_lock lock(mutex_);
        queue_.push_back(std::move(task));
    }
    wake_.notify_one();
    return picture;
}

void PictureDecoder::work(const std::stop_token& stop) {
    const auto isWanted = [&] { return !queue_.empty() && !stop.stop_requested(); };
    for (std::unique_lock lock(mutex_); wake_.wait(lock, stop, isWanted);) {
        auto task = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        task();
        lock.lock();
    }
    // The library keeps an error message for each thread, which only its own threads free on leaving.
    SDL_TLSCleanup();
}

} // namespace morvane
