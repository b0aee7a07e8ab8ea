#include "platform/desktop/openal_mixer.hpp"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <array>
#include <optional>
#include <utility>

namespace morvane {

namespace {

// Three quarters of a second are queued ahead, which rides out the longest frame.
constexpr int BufferCount = 4;
constexpr int FramesPerBuffer = 8192;

// One channel: an OpenAL source, and the ring of buffers through which its sound is fed.
class Source {
public:
    Source() { restore(); }
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;
    ~Source() { forget(); }

    // Lets go of the source and its buffers, as the context that holds them is about to go.
    void forget() {
        alDeleteSources(1, &id_);
        alDeleteBuffers(BufferCount, buffers_.data());
    }

    // Makes them again in the context that is now current, and goes on with the sound where it was.
    void restore() {
        alGenSources(1, &id_);
        alGenBuffers(BufferCount, buffers_.data());
        // The sounds are mixed for two speakers already, and are not to be placed in a room.
        alSourcei(id_, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
        alSourcef(id_, AL_GAIN, volume_);
        if (!stream_)
            return;
        for (const ALuint buffer : buffers_)
            queue(buffer);
        if (!isPaused_)
            alSourcePlay(id_);
    }

    void play(const Sound& sound, bool isLooping) {
        stop();
        stream_.emplace(sound, isLooping);
        for (const ALuint buffer : buffers_)
            queue(buffer);
        isPaused_ = false;
        alSourcePlay(id_);
    }

    void stop() {
        alSourceStop(id_);
        alSourcei(id_, AL_BUFFER, 0);
        stream_.reset();
    }

    void setPaused(bool isPaused) {
        isPaused_ = isPaused;
        if (isPaused)
            alSourcePause(id_);
        else
            feed();
    }

    void setVolume(float volume) {
        if (std::exchange(volume_, volume) != volume)
            alSourcef(id_, AL_GAIN, volume);
    }

    void update() {
        if (stream_ && !isPaused_)
            feed();
    }

private:
    ALint get(ALenum property) const {
        ALint value = 0;
        alGetSourcei(id_, property, &value);
        return value;
    }

    void feed() {
        // Asked first: a source that stops just after this must not be restarted on buffers it has played.
        const bool isPlaying = get(AL_SOURCE_STATE) == AL_PLAYING;
        for (ALint played = get(AL_BUFFERS_PROCESSED); played > 0; --played) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(id_, 1, &buffer);
            queue(buffer);
        }
        if (get(AL_BUFFERS_QUEUED) == 0)
            stream_.reset();
        else if (!isPlaying)
            alSourcePlay(id_);
    }

    void queue(ALuint buffer) {
        std::array<std::int16_t, FramesPerBuffer * SampleStream::SamplesPerFrame> samples;
        const std::size_t count = stream_ ? stream_->read(samples) : 0;
        if (count == 0)
            return;
        alBufferData(buffer, AL_FORMAT_STEREO16, samples.data(),
                     static_cast<ALsizei>(count * sizeof samples[0]), stream_->rate());
        alSourceQueueBuffers(id_, 1, &buffer);
    }

    ALuint id_ = 0;
    std::array<ALuint, BufferCount> buffers_{};
    std::optional<SampleStream> stream_;
    float volume_ = 1;
    bool isPaused_ = false;
};

void closeContext(ALCcontext* context) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
}

using ReopenDevice = ALCboolean(ALC_APIENTRY*)(ALCdevice*, const ALCchar*, const ALCint*);

// An open device and its context, which is made the current one: there is one mixer at a time.
class Output {
public:
    using Opener = ALCdevice* (*)();

    Output(Opener opener, std::vector<ALCint> attributes)
        : opener_(opener), attributes_(std::move(attributes)) {
        // The limiter turns a crowd of sounds down for a moment, where they would otherwise clip.
        attributes_.insert(attributes_.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0});
        open();
    }

    bool isOpen() const { return context_ != nullptr; }
    ALCdevice* device() const { return device_.get(); }

    // A device goes when its sound server stops, or when it is unplugged. Cheap enough for every frame.
    bool isConnected() const {
        ALCint isConnected = ALC_FALSE;
        if (isOpen())
            alcGetIntegerv(device(), ALC_CONNECTED, 1, &isConnected);
        return isConnected == ALC_TRUE;
    }

    // A library that can opens the same device again behind the same context, which keeps the sources and
    // their buffers.
    bool canReopenInPlace() const {
        return isOpen() && alcIsExtensionPresent(device(), "ALC_SOFT_reopen_device") == ALC_TRUE;
    }

    bool reopenInPlace() {
        // The library hands out the functions of its extensions so.
        const auto reopen =
            reinterpret_cast<ReopenDevice>(alcGetProcAddress(device(), "alcReopenDeviceSOFT"));
        return reopen && reopen(device(), nullptr, attributes_.data()) == ALC_TRUE;
    }

    // Otherwise the device and its context are opened anew, and whatever was in the old context is gone.
    void reopen() {
        context_.reset();
        device_.reset();
        open();
    }

private:
    void open() {
        device_.reset(opener_());
        if (device_)
            context_.reset(alcCreateContext(device(), attributes_.data()));
        if (context_)
            alcMakeContextCurrent(context_.get());
    }

    Opener opener_;
    std::vector<ALCint> attributes_;
    std::unique_ptr<ALCdevice, decltype(&alcCloseDevice)> device_{nullptr, alcCloseDevice};
    std::unique_ptr<ALCcontext, decltype(&closeContext)> context_{nullptr, closeContext};
};

template <class Interface>
class OpenAlMixer : public Interface {
public:
    explicit OpenAlMixer(Output output) : output_(std::move(output)) {}

    void play(Channel channel, const Sound& sound, bool isLooping) override {
        sourceOf(channel).play(sound, isLooping);
    }
    void stop(Channel channel) override { sourceOf(channel).stop(); }
    void setPaused(Channel channel, bool isPaused) override { sourceOf(channel).setPaused(isPaused); }
    void setVolume(Channel channel, float volume) override { sourceOf(channel).setVolume(volume); }
    void setMasterVolume(float volume) override {
        masterVolume_ = volume;
        alListenerf(AL_GAIN, volume);
    }

    void update() override {
        if (!output_.isConnected()) {
            reconnect();
            return;
        }
        for (Source& source : sources_)
            source.update();
    }

protected:
    ALCdevice* device() const { return output_.device(); }
    // Brings a device that was opened again to the state that the mixer keeps.
    virtual void resumeOutput() {}

private:
    Source& sourceOf(Channel channel) { return sources_[channel - 1]; }

    // Until the device is back, the streams keep their places rather than race through sources that cannot
    // play. It is tried again about once a second, as opening one may take a while.
    void reconnect() {
        if (updatesToRetry_-- > 0)
            return;
        updatesToRetry_ = UpdatesBetweenRetries;
        if (output_.canReopenInPlace()) {
            if (output_.reopenInPlace())
                resumeOutput();
            return;
        }
        if (output_.isOpen()) {
            for (Source& source : sources_)
                source.forget();
        }
        output_.reopen();
        if (!output_.isOpen())
            return;
        alListenerf(AL_GAIN, masterVolume_);
        for (Source& source : sources_)
            source.restore();
        resumeOutput();
    }

    static constexpr int UpdatesBetweenRetries = 60;

    Output output_;
    std::array<Source, ChannelCount> sources_;
    float masterVolume_ = 1;
    int updatesToRetry_ = 0;
};

class DeviceMixer final : public OpenAlMixer<Mixer> {
public:
    using OpenAlMixer::OpenAlMixer;

    void setSuspended(bool isSuspended) override {
        isSuspended_ = isSuspended;
        resumeOutput();
    }

private:
    void resumeOutput() override {
        if (isSuspended_)
            alcDevicePauseSOFT(device());
        else
            alcDeviceResumeSOFT(device());
    }

    bool isSuspended_ = false;
};

class RenderingMixer final : public OpenAlMixer<LoopbackMixer> {
public:
    using OpenAlMixer::OpenAlMixer;

    void setSuspended(bool isSuspended) override { isSuspended_ = isSuspended; }

    std::vector<float> render(int frames) override {
        std::vector<float> samples(static_cast<std::size_t>(frames) * SampleStream::SamplesPerFrame);
        if (!isSuspended_)
            alcRenderSamplesSOFT(device(), samples.data(), frames);
        return samples;
    }

private:
    bool isSuspended_ = false;
};

} // namespace

std::unique_ptr<Mixer> openDeviceMixer() {
    Output output([] { return alcOpenDevice(nullptr); }, {});
    return output.isOpen() ? std::make_unique<DeviceMixer>(std::move(output)) : nullptr;
}

std::unique_ptr<LoopbackMixer> LoopbackMixer::open() {
    Output output([] { return alcLoopbackOpenDeviceSOFT(nullptr); },
                  {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                   ALC_FREQUENCY, Rate});
    return output.isOpen() ? std::make_unique<RenderingMixer>(std::move(output)) : nullptr;
}

} // namespace morvane
