#include "platform/display/picture_header.hpp"

namespace morvane {

namespace {

using namespace std::string_view_literals;

// The signature, then the length and type of the header chunk, whose data begins with the width and height.
constexpr std::string_view PngStart = "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"sv;
constexpr std::size_t PngSignature = 8;
constexpr std::size_t ChunkFraming = 12;
constexpr std::string_view JpegStart = "\xFF\xD8";

std::optional<PictureHeader> headerOf(PictureFormat format, std::uint64_t width, std::uint64_t height) {
    constexpr std::uint64_t Widest = 1U << 30U;
    if (width == 0 || height == 0 || width > Widest || height > Widest)
        return std::nullopt;
    return PictureHeader{format, static_cast<int>(width), static_cast<int>(height)};
}

// Each chunk is its length, its type, its data and a checksum, up to the end chunk.
bool hasPngEnd(std::string_view file) {
    for (std::size_t chunk = PngSignature; chunk + ChunkFraming <= file.size();) {
        if (file.substr(chunk + 4, 4) == "IEND")
            return true;
        chunk += ChunkFraming + numberAt(file, chunk, 4);
    }
    return false;
}

// Only segments that carry their length may come before the frame's header, or a decoder could find another.
std::optional<PictureHeader> readJpegHeader(std::string_view file) {
    for (std::size_t at = JpegStart.size();; at += 2 + numberAt(file, at + 2, 2)) {
        const std::uint64_t marker = numberAt(file, at, 2);
        if (marker >= 0xFFC0 && marker <= 0xFFC2)
            return headerOf(PictureFormat::Jpeg, numberAt(file, at + 7, 2), numberAt(file, at + 5, 2));
        const bool isTable = marker == 0xFFC4 || marker == 0xFFDB || marker == 0xFFDD;
        const bool isNote = (marker >= 0xFFE0 && marker <= 0xFFEF) || marker == 0xFFFE;
        if (!isTable && !isNote)
            return std::nullopt;
    }
}

} // namespace

std::uint64_t numberAt(std::string_view file, std::size_t offset, std::size_t length) {
    std::uint64_t number = 0;
    if (offset + length <= file.size()) {
        for (const unsigned char byte : file.substr(offset, length))
            number = number << 8U | byte;
    }
    return number;
}

std::optional<PictureHeader> readPictureHeader(std::string_view file) {
    if (file.starts_with(PngStart) && hasPngEnd(file))
        return headerOf(PictureFormat::Png, numberAt(file, PngStart.size(), 4),
                        numberAt(file, PngStart.size() + 4, 4));
    if (file.starts_with(JpegStart))
        return readJpegHeader(file);
    return std::nullopt;
}

} // namespace morvane
