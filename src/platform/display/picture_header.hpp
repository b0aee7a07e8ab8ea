#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace morvane {

enum class PictureFormat { Png, Jpeg };

// What a picture file says of itself before its pixels.
struct PictureHeader {
    PictureFormat format = PictureFormat::Png;
    int width = 0;
    int height = 0;

    std::uint64_t pixels() const { return std::uint64_t{1} * width * height; }
};

// Reads the header of a PNG or JPEG file without decoding it. None for a file of another kind, a PNG cut
// short of its end, or a JPEG whose frame is not the first thing after its tables and notes. A picture is
// decoded only as the format read here, so the size that was checked is the size that is decoded.
std::optional<PictureHeader> readPictureHeader(std::string_view file);

// The big-endian number of `length` bytes at `offset`, as both formats write theirs; 0 beyond the end of the
// file.
std::uint64_t numberAt(std::string_view file, std::size_t offset, std::size_t length);

} // namespace morvane
