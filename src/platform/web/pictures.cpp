#include "platform/web/pictures.hpp"

#include "platform/display/picture_header.hpp"

#include <algorithm>

namespace morvane {

namespace {

constexpr std::uint64_t PixelBudget = 2048 * 4096;
// Every scan of a progressive JPEG passes over the whole picture. A sound one has about ten.
constexpr int MaxScans = 64;

bool hasTooManyScans(std::string_view file) {
    constexpr std::string_view StartOfScan = "\xFF\xDA";
    int scans = 0;
    for (auto at = file.find(StartOfScan); at != file.npos; at = file.find(StartOfScan, at + 1))
        ++scans;
    return scans > MaxScans;
}

// 0 for anything but a picture.
std::uint64_t pixelsOf(std::string_view file) {
    const auto header = readPictureHeader(file);
    if (!header || (header->format == PictureFormat::Jpeg && hasTooManyScans(file)))
        return 0;
    return header->pixels();
}

} // namespace

std::shared_ptr<Texture> Pictures::add(const std::string& name, std::string_view file) {
    const auto [entry, isNew] = textures_.try_emplace(name);
    if (const std::uint64_t pixels = pixelsOf(file); isNew && pixels > 0 && pixels <= PixelBudget - pixels_) {
        pixels_ += pixels;
        entry->second = graphics_.decode(file);
    }
    return entry->second;
}

bool Pictures::isWaiting() const {
    return std::ranges::any_of(textures_,
                               [](const auto& entry) { return entry.second && entry.second->isWaiting(); });
}

std::shared_ptr<Texture> Pictures::find(const std::string& name) const {
    const auto found = textures_.find(name);
    return found == textures_.end() ? nullptr : found->second;
}

} // namespace morvane
