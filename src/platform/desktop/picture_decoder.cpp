#include "platform/desktop/picture_decoder.hpp"

#include "platform/desktop/surface.hpp"

#include <SDL_image.h>

#include <cstring>
#include <span>

namespace morvane {

namespace {

constexpr unsigned Opaque = 255;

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

SDL_Surface* load(std::string_view file, PictureFormat format) {
    SDL_RWops* const bytes = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    SDL_Surface* const surface = format == PictureFormat::Png ? IMG_LoadPNG_RW(bytes) : IMG_LoadJPG_RW(bytes);
    SDL_RWclose(bytes);
    return surface;
}

} // namespace

// The loaders of the other formats are never asked: the library's own guess would take a file that fails as
// one format for another, even a drawing whose few bytes claim pixels by the gigabyte.
Picture decodePicture(std::string_view file, PictureFormat format) {
    Surface surface(load(file, format));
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

std::future<Picture> PictureDecoder::decode(std::string file, PictureFormat format) {
    std::packaged_task<Picture()> task(
        [file = std::move(file), format] { return decodePicture(file, format); });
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
