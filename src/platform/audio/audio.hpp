#pragma once

#include "platform/audio/mixer.hpp"
#include "platform/core/script.hpp"

#include <array>
#include <map>

namespace morvane {

class Files;

struct PlayOptions {
    // By default the lowest free channel above the reserved ones. A channel that is named is taken over.
    Channel channel = NoChannel;
    bool isLooping = false;
    float volume = 1;
};

// The game's sound channels. They run on the game clock, so that a sound lasts just as long with no mixer to
// make it heard. Every operation accepts `NoChannel`, which is never active: the result of a `play` that came
// to nothing needs no checking, and waiting for it never stalls.
//
//     co_await audio.finished(audio.play(voice));
class Audio {
public:
    Audio(GameClock& clock, Files& files, std::unique_ptr<Mixer> mixer = nullptr);
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // A file of the resource folder. One that is missing is reported once, and gives an empty sound.
    Sound load(const std::string& name);

    // Channels 1 to `count` are then played on only when they are named.
    void reserveChannels(int count) { reserved_ = count; }
    // `NoChannel` if the sound is empty or no channel is free.
    Channel play(const Sound& sound, const PlayOptions& options = {});
    void stop(Channel channel);
    void pause(Channel channel);
    void resume(Channel channel);
    // Pauses the channels that are playing, and lists them in ascending order.
    std::vector<Channel> pauseAll();

    // Active is playing or paused.
    bool isActive(Channel channel) const;
    bool isPlaying(Channel channel) const { return isActive(channel) && !isPaused(channel); }
    bool isPaused(Channel channel) const;

    // Calls back once, when what is on the channel now has run out or has been stopped or replaced. The call
    // always comes from the clock, never from inside another operation; for an idle channel, in the next
    // frame.
    Handle onComplete(Channel channel, Callback callback);
    // The same for a script.
    Cue finished(Channel channel);

    float volume(Channel channel) const;
    void setVolume(Channel channel, float volume) { fade(channel, volume, 0); }
    // A fade replaces the one before it, and goes on while the channel is paused.
    void fade(Channel channel, float volume, Milliseconds time);
    // Fades to silence and then stops.
    void fadeOut(Channel channel, Milliseconds time);
    float masterVolume() const { return masterVolume_; }
    void setMasterVolume(float volume);

    // Silences everything while the game is away, without changing any channel.
    void setSuspended(bool isSuspended);

    // Tells the name of every sound that starts.
    Handle onStarted(std::function<void(const std::string& name)> listener);

private:
    struct Fade {
        float at(Milliseconds time) const;

        float from = 1;
        float to = 1;
        Milliseconds start = 0;
        Milliseconds end = 0;
    };

    // One sound on a channel. The channel is active for as long as it has one.
    struct Voice {
        bool isPaused = false;
        Fade volume;
        Handle runOut;
        Handle fadedOut;
        std::shared_ptr<Signal<>> completed = std::make_shared<Signal<>>();
    };

    Channel findFreeChannel() const;
    void release(Channel channel);
    void updateMixer();

    GameClock& clock_;
    Files& files_;
    std::unique_ptr<Mixer> mixer_;
    std::map<std::string, Sound> sounds_;
    std::array<std::unique_ptr<Voice>, ChannelCount + 1> voices_;
    int reserved_ = 0;
    float masterVolume_ = 1;
    Signal<const std::string&> started_;
    Scope jobs_;
};

} // namespace morvane
