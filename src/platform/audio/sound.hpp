#pragma once

#include "platform/core/game_clock.hpp"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace morvane {

class Mp3Decoder;

// An effect, a voice or a piece of music: a cheap value that `Audio::load` hands out. Loading reads no more
// than the file's header. A short sound is decoded when it is first heard and then kept; a long one is
// streamed from its file each time. An empty sound is silence of no length.
class Sound {
public:
    Sound() = default;
    // Empty if the file holds no MP3.
    Sound(std::string name, const std::filesystem::path& file);

    explicit operator bool() const { return recording_ != nullptr; }
    std::string name() const;
    Milliseconds duration() const;

private:
    friend class SampleStream;
    struct Recording;

    std::shared_ptr<Recording> recording_;
};

// The samples of one play of a sound, which must not be empty: 16 bits, left and right in turn.
class SampleStream {
public:
    static constexpr int SamplesPerFrame = 2;

    SampleStream(const Sound& sound, bool isLooping);
    SampleStream(const SampleStream&) = delete;
    SampleStream& operator=(const SampleStream&) = delete;
    ~SampleStream();

    int rate() const;
    // Fills `samples`, across the seam of a loop if need be. It gives fewer only at the end.
    std::size_t read(std::span<std::int16_t> samples);

private:
    std::size_t readOn(std::span<std::int16_t> samples);
    void rewind();

    std::shared_ptr<Sound::Recording> recording_;
    std::unique_ptr<Mp3Decoder> decoder_;
    std::size_t position_ = 0;
    bool isLooping_;
};

} // namespace morvane
