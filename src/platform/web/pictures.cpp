#include "platform/web/pictures.hpp"

namespace morvane {

namespace {

constexpr std::uint64_t PixelBudget = 2048 * 4096;
// Every scan of a progressive JPEG passes over the whole picture. A sound one has about ten.
constexpr int MaxScans = 64;

// Big-endian, and 0 beyond the end of the file.
std::uint64_t numberAt(std::string_view file, std::size_t offset, std::size_t length) {
    std::uint64_t number = 0;
    if (offset + length <= file.size()) {
        for (const unsigned char byte : file.substr(offset, length))
            number = number << 8U | byte;
    }
    return number;
}

bool hasTooManyScans(std::string_view file) {
    constexpr std::string_view StartOfScan = "\xFF\xDA";
    int scans = 0;
    for (auto at = file.find(StartOfScan); at != file.npos; at = file.find(StartOfScan, at + 1))
        ++scans;
    return scans > MaxScans;
}

// Only segments that carry their length may come before the frame's header, or a decoder could find another.
std::uint64_t pixelsOfJpeg(std::string_view file) {
    for (std::size_t at = 2;; at += 2 + numberAt(file, at + 2, 2)) {
        const std::uint64_t marker = numberAt(file, at, 2);
        if (marker >= 0xFFC0 && marker <= 0xFFC2)
            return hasTooManyScans(file) ? 0 : numberAt(file, at + 5, 2) * numberAt(file, at + 7, 2);
        const bool isTable = marker == 0xFFC4 || marker == 0xFFDB || marker == 0xFFDD;
        const bool isNote = (marker >= 0xFFE0 && marker <= 0xFFEF) || marker == 0xFFFE;
        if (!isTable && !isNote)
            return 0;
    }
}

// 0 for anything but a picture.
std::uint64_t pixelsOf(std::string_view file) {
    using namespace std::string_view_literals;
    if (file.starts_with("\x89PNG\r\n\x1A\n\0\0\0\rIHDR"sv))
        return numberAt(file, 16, 4) * numberAt(file, 20, 4);
    return file.starts_with("\xFF\xD8") ? pixelsOfJpeg(file) : 0;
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

std::shared_ptr<Texture> Pictures::find(const std::string& name) const {
    const auto found = textures_.find(name);
    return found == textures_.end() ? nullptr : found->second;
}

} // namespace morvane
