#include "platform/audio/audio.hpp"

#include "platform/core/files.hpp"

#include <cmath>

namespace morvane {

namespace {

class SilentMixer final : public Mixer {
public:
    void play(Channel, const Sound&, bool) override {}
    void stop(Channel) override {}
    void setPaused(Channel, bool) override {}
    void setVolume(Channel, float) override {}
    void setMasterVolume(float) override {}
    void setSuspended(bool) override {}
    void update() override {}
};

// Slot 0 of `voices_` belongs to `NoChannel`, so valid indices start at 1.
bool isChannel(Channel channel) {
    return channel >= 1 && channel <= ChannelCount;
}

// The comparison is false for NaN too, which therefore becomes 0.
float clampVolume(float volume) {
    return volume > 0 ? std::min(volume, 1.0F) : 0;
}

} // namespace

// Testing the end first also keeps a fade of zero length from dividing by zero. A fade from 1 to 0
// between 1000 and 1500 gives 0.5 at 1250.
float Audio::Fade::at(Milliseconds time) const {
    return time >= end ? to : std::lerp(from, to, static_cast<float>((time - start) / (end - start)));
}

Audio::Audio(GameClock& clock, Files& files, std::unique_ptr<Mixer> mixer)
    : clock_(clock), files_(files), mixer_(mixer ? std::move(mixer) : std::make_unique<SilentMixer>()) {
    jobs_ += clock.everyFrame([this](Milliseconds) { updateMixer(); });
}

Sound Audio::load(const std::string& name) {
    // A missing file gets an entry as well, so later loads find it and do not report it again.
    const auto [entry, isNew] = sounds_.try_emplace(name, name, files_.pathOf(name, Folder::Resource));
    if (isNew && !entry->second)
        files_.reportMissing(name);
    return entry->second;
}

Channel Audio::play(const Sound& sound, const PlayOptions& options) {
    const Channel channel = options.channel == NoChannel ? findFreeChannel() : options.channel;
    // This comes before the release, so a failed play leaves a named channel with the sound it
    // had.
    if (!sound || !isChannel(channel))
        return NoChannel;

    release(channel);
    Voice& voice = *(voices_[channel] = std::make_unique<Voice>());
    // The mixer is not told of this end: it lags a little behind the clock, and must play the tail.
    if (!options.isLooping)
        voice.runOut = clock_.after(sound.duration(), [this, channel] { release(channel); });
    // The voice must exist by now, because setting the volume does nothing on an idle channel. The
    // mixer thus learns the volume before the sound starts.
    setVolume(channel, options.volume);
    mixer_->play(channel, sound, options.isLooping);
    started_.emit(sound.name());
    return channel;
}

void Audio::stop(Channel channel) {
    if (!isActive(channel))
        return;
    mixer_->stop(channel);
    release(channel);
}

void Audio::pause(Channel channel) {
    if (!isPlaying(channel))
        return;
    voices_[channel]->isPaused = true;
    // Only the run-out timer is held. A pending fade-out runs on, and stops the channel even while
    // it is paused.
    voices_[channel]->runOut.pause();
    mixer_->setPaused(channel, true);
}

void Audio::resume(Channel channel) {
    if (!isPaused(channel))
        return;
    voices_[channel]->isPaused = false;
    voices_[channel]->runOut.resume();
    mixer_->setPaused(channel, false);
}

std::vector<Channel> Audio::pauseAll() {
    std::vector<Channel> paused;
    for (Channel channel = 1; channel <= ChannelCount; ++channel) {
        // Channels that were already paused are left out, so a caller can resume just the ones
        // listed.
        if (isPlaying(channel))
            paused.push_back(channel);
        pause(channel);
    }
    return paused;
}

bool Audio::isActive(Channel channel) const {
    return isChannel(channel) && voices_[channel];
}

bool Audio::isPaused(Channel channel) const {
    return isActive(channel) && voices_[channel]->isPaused;
}

Handle Audio::onComplete(Channel channel, Callback callback) {
    if (!isActive(channel))
        return clock_.after(0, std::move(callback));
    return voices_[channel]->completed->connect(std::move(callback));
}

Cue Audio::finished(Channel channel) {
    return until([this, channel](Callback done) { jobs_ += onComplete(channel, std::move(done)); });
}

float Audio::volume(Channel channel) const {
    return isActive(channel) ? voices_[channel]->volume.at(clock_.now()) : 0;
}

void Audio::fade(Channel channel, float volume, Milliseconds time) {
    if (!isActive(channel))
        return;
    // The old fade is read before it is overwritten, so a new one starts from the volume reached
    // so far and does not jump.
    voices_[channel]->volume = {this->volume(channel), clampVolume(volume), clock_.now(),
                                clock_.now() + time};
    mixer_->setVolume(channel, this->volume(channel));
}

void Audio::fadeOut(Channel channel, Milliseconds time) {
    if (!isActive(channel))
        return;
    fade(channel, 0, time);
    voices_[channel]->fadedOut = clock_.after(time, [this, channel] { stop(channel); });
}

void Audio::setMasterVolume(float volume) {
    masterVolume_ = clampVolume(volume);
    mixer_->setMasterVolume(masterVolume_);
}

void Audio::setSuspended(bool isSuspended) {
    mixer_->setSuspended(isSuspended);
}

Handle Audio::onStarted(std::function<void(const std::string&)> listener) {
    return started_.connect(std::move(listener));
}

Channel Audio::findFreeChannel() const {
    // With 4 channels reserved the search starts at 5; with all 32 reserved it finds none.
    for (Channel channel = reserved_ + 1; channel <= ChannelCount; ++channel) {
        if (!isActive(channel))
            return channel;
    }
    return NoChannel;
}

// The slot is emptied first, so the channel is already idle when the listeners run. The callback
// shares ownership of the signal, which must outlive the voice destroyed here. On an idle channel
// nothing happens, and `play` relies on that.
void Audio::release(Channel channel) {
    const auto voice = std::move(voices_[channel]);
    if (voice && !voice->completed->isEmpty())
        jobs_ += clock_.after(0, [completed = voice->completed] { completed->emit(); });
}

// Fades are computed from the time, not stepped, so the mixer has to be sent the current volume
// each frame.
void Audio::updateMixer() {
    for (Channel channel = 1; channel <= ChannelCount; ++channel) {
        if (isActive(channel))
            mixer_->setVolume(channel, volume(channel));
    }
    mixer_->update();
}

} // namespace morvane
