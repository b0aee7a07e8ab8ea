#include "platform/desktop/openal_mixer.hpp"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <alsa/asoundlib.h>

#include "platform/core/lane.hpp"
#include "platform/core/report.hpp"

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

    // Lets go of the source and its buffers, as the context that holds them is about to go. Until it is
    // restored the source keeps its sound where it was, and plays nothing.
    void forget() {
        if (id_ == 0)
            return;
        alDeleteSources(1, &id_);
        alDeleteBuffers(BufferCount, buffers_.data());
        id_ = 0;
    }

    // Makes them again in the context that is now current, and goes on with the sound where it was.
    void restore() {
        id_ = 0;
        alGenSources(1, &id_);
        // None is made while no context is current.
        if (id_ == 0)
            return;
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
        if (id_ == 0)
            return;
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
        if (id_ == 0)
            return;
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
        close();
        open();
    }

    void close() {
        context_.reset();
        device_.reset();
    }

    void open() {
        device_.reset(opener_());
        if (device_)
            context_.reset(alcCreateContext(device(), attributes_.data()));
        if (context_)
            alcMakeContextCurrent(context_.get());
    }

private:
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
    // Until the device is back, the streams keep their places rather than race through sources that cannot
    // play.
    virtual void reconnect() {}

    void forgetSources() {
        for (Source& source : sources_)
            source.forget();
    }

    // In the context of a device that has just opened.
    void restoreSources() {
        alListenerf(AL_GAIN, masterVolume_);
        for (Source& source : sources_)
            source.restore();
    }

    Output output_;

private:
    Source& sourceOf(Channel channel) { return sources_[channel - 1]; }

    std::array<Source, ChannelCount> sources_;
    float masterVolume_ = 1;
};

// Nothing that ALSA prints when a device cannot be opened reaches the game's output: trying again every few
// seconds would fill it. The sound library's own log is quieted with the process.
extern "C" void ignoreSoundError(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                                 const char* /*format*/, ...) {}

// Once, on the lane, before the first device.
void quietAlsa() {
    snd_lib_error_set_handler(ignoreSoundError);
}

// The mixer of the default device, which is opened, reopened and closed on a lane of its own, so that a
// sound server that is slow or never answers holds up no frame, and an exit waits for it only a moment.
// Until a device opens, the channels keep their sounds where they are and are silent; once one does, what
// is due then plays. Without a device it is looked for again at once, and then every few seconds.
class DeviceMixer final : public OpenAlMixer<Mixer> {
public:
    DeviceMixer() : OpenAlMixer(Output([] { return alcOpenDevice(nullptr); }, {})) {
        lane_.post(quietAlsa);
        reconnect();
    }
    DeviceMixer(const DeviceMixer&) = delete;
    DeviceMixer& operator=(const DeviceMixer&) = delete;
    ~DeviceMixer() override {
        forgetSources();
        if (output_.isOpen())
            lane_.discard(std::move(output_));
    }

    void setSuspended(bool isSuspended) override {
        isSuspended_ = isSuspended;
        resumeOutput();
    }

    void update() override {
        lane_.poll();
        OpenAlMixer::update();
    }

private:
    using Clock = std::chrono::steady_clock;

    // What a try on the lane gives back.
    struct Attempt {
        std::shared_ptr<Output> output;
        bool isInPlace = false;
    };

    void reconnect() override {
        if (opening_.isActive() || Clock::now() < nextTry_)
            return;
        // A library that can opens the same device again behind the same context, which keeps the sources;
        // otherwise they go with the context.
        const bool isInPlace = output_.canReopenInPlace();
        if (!isInPlace)
            forgetSources();
        auto output = std::make_shared<Output>(std::move(output_));
        opening_ = lane_.run([output, isInPlace] { return tryOpening(output, isInPlace); },
                             [this](const Attempt& attempt) { take(attempt); });
    }

    // On the lane.
    static Attempt tryOpening(const std::shared_ptr<Output>& output, bool isInPlace) {
        if (isInPlace && output->reopenInPlace())
            return {output, true};
        output->close();
        // The sound library reads its settings once and keeps what it found then, such as that no sound
        // server ran; read afresh, they find one that has started since.
        snd_config_update_free_global();
        output->open();
        return {output, false};
    }

    void take(const Attempt& attempt) {
        output_ = std::move(*attempt.output);
        if (!output_.isOpen()) {
            if (failures_++ == 0)
                report("no sound device: the game is silent until one can be opened");
            nextTry_ = Clock::now() + std::min(FirstRetry * failures_, LongestRetry);
            return;
        }
        failures_ = 0;
        if (!attempt.isInPlace)
            restoreSources();
        resumeOutput();
    }

    void resumeOutput() {
        if (!device())
            return;
        if (isSuspended_)
            alcDevicePauseSOFT(device());
        else
            alcDeviceResumeSOFT(device());
    }

    // A server that takes its time answers within this, or costs an exit no more.
    static constexpr std::chrono::milliseconds Patience{250};
    static constexpr std::chrono::seconds FirstRetry{2};
    static constexpr std::chrono::seconds LongestRetry{4};

    bool isSuspended_ = false;
    int failures_ = 0;
    Clock::time_point nextTry_;
    Lane lane_{{.bound = 2, .patience = Patience}};
    Handle opening_;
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
    return std::make_unique<DeviceMixer>();
}

std::unique_ptr<LoopbackMixer> LoopbackMixer::open() {
    Output output([] { return alcLoopbackOpenDeviceSOFT(nullptr); },
                  {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                   ALC_FREQUENCY, Rate});
    output.open();
    return output.isOpen() ? std::make_unique<RenderingMixer>(std::move(output)) : nullptr;
}

} // namespace morvane
