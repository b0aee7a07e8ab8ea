/*
 * Supplies samples from one of two sources: those kept in memory, or a decoder of the stream's
 * own. Copies of a sound and its streams share one recording, so samples decoded for one stream
 * serve later ones. Reads go through `readOn`, which hides the source, and a loop rewinds
 * whichever is in use.
 */
#include "platform/audio/sound.hpp"

#include "platform/audio/mp3_decoder.hpp"

namespace morvane {

namespace {

constexpr Milliseconds LongestKeptSound = 1500;

} // namespace

struct Sound::Recording {
    Milliseconds duration() const { return 1000.0 * static_cast<double>(frames) / rate; }

    std::string name;
    std::filesystem::path file;
    int rate = 0;
    std::size_t frames = 0;
    std::vector<std::int16_t> samples;
};

Sound::Sound(std::string name, const std::filesystem::path& file) {
    if (const Mp3Decoder decoder(file); decoder.frames() > 0)
        recording_ =
            std::make_shared<Recording>(Recording{std::move(name), file, decoder.rate(), decoder.frames()});
}

std::string Sound::name() const {
    return recording_ ? recording_->name : "";
}

Milliseconds Sound::duration() const {
    return recording_ ? recording_->duration() : 0;
}

SampleStream::SampleStream(const Sound& sound, bool isLooping)
    : recording_(sound.recording_), isLooping_(isLooping) {
    std::vector<std::int16_t>& kept = recording_->samples;
    // At 44100 Hz, 66150 frames last exactly 1500 ms and are still kept; one frame more is
    // streamed.
    if (recording_->duration() > LongestKeptSound) {
        decoder_ = std::make_unique<Mp3Decoder>(recording_->file);
    } else if (kept.empty()) {
        kept.resize(recording_->frames * SamplesPerFrame);
        // The buffer needs its full size before the decoder fills it; cutting it to the count read
        // leaves no trailing zeros.
        kept.resize(Mp3Decoder(recording_->file).read(kept));
    }
}

SampleStream::~SampleStream() = default;

int SampleStream::rate() const {
    return recording_->rate;
}

std::size_t SampleStream::read(std::span<std::int16_t> samples) {
    std::size_t count = readOn(samples);
    while (isLooping_ && count < samples.size()) {
        rewind();
        const std::size_t more = readOn(samples.subspan(count));
        // A sound that gives nothing even from its start would otherwise loop here for ever.
        if (more == 0)
            break;
        count += more;
    }
    return count;
}

std::size_t SampleStream::readOn(std::span<std::int16_t> samples) {
    if (decoder_)
        return decoder_->read(samples);
    const auto rest = std::span(recording_->samples).subspan(position_);
    const std::size_t count = std::min(rest.size(), samples.size());
    std::ranges::copy(rest.first(count), samples.begin());
    position_ += count;
    return count;
}

void SampleStream::rewind() {
    position_ = 0;
    if (decoder_)
        decoder_->rewind();
}

} // namespace morvane
