#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

struct mpg123_handle_struct;

namespace morvane {

// An MP3 file as 16-bit stereo samples, without the silence that the encoder put at both ends. A file that
// cannot be decoded has no frames.
class Mp3Decoder {
public:
    explicit Mp3Decoder(const std::filesystem::path& file);

    int rate() const { return rate_; }
    std::size_t frames() const { return frames_; }

    // Gives fewer samples than there is room for only at the end of the file.
    std::size_t read(std::span<std::int16_t> samples);
    void rewind();

private:
    std::unique_ptr<mpg123_handle_struct, void (*)(mpg123_handle_struct*)> handle_;
    int rate_ = 0;
    std::size_t frames_ = 0;
};

} // namespace morvane
