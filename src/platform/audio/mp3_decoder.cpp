/*
 * Decodes an MP3 file through mpg123 into interleaved stereo samples. A nonzero `frames_` marks a
 * file that opened well, and `read` and `rewind` do nothing without it.
 */
#include "platform/audio/mp3_decoder.hpp"

#include <mpg123.h>

#include <algorithm>
#include <cstdio>

namespace morvane {

Mp3Decoder::Mp3Decoder(const std::filesystem::path& file)
    : handle_(mpg123_new(nullptr, nullptr), mpg123_delete) {
    mpg123_handle* handle = handle_.get();
    if (!handle)
        return;
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS | MPG123_SKIP_ID3V2, 0);
    long rate = 0;
    if (mpg123_open_fixed(handle, file.c_str(), MPG123_STEREO, MPG123_ENC_SIGNED_16) != MPG123_OK ||
        mpg123_getformat(handle, &rate, nullptr, nullptr) != MPG123_OK)
        return;
    rate_ = static_cast<int>(rate);
    // mpg123 reports an unknown length as a negative number, which becomes 0 frames here.
    frames_ = static_cast<std::size_t>(std::max<off_t>(mpg123_length(handle), 0));
}

std::size_t Mp3Decoder::read(std::span<std::int16_t> samples) {
    std::size_t bytes = 0;
    if (frames_ > 0)
        mpg123_read(handle_.get(), samples.data(), samples.size_bytes(), &bytes);
    // The count is in samples, two to a frame: 4608 bytes are 2304 samples, or 1152 frames.
    return bytes / sizeof(std::int16_t);
}

void Mp3Decoder::rewind() {
    if (frames_ > 0)
        mpg123_seek(handle_.get(), 0, SEEK_SET);
}

} // namespace morvane
