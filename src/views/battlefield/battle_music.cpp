/*
 * Runs the battle tracks side by side, one audio channel each, and changes between them by volume
 * alone. `play` must come first: it loads the tracks and starts them on the channels that the
 * other methods address. `scenery_` names the track of the current place, to which the music
 * returns after Ikusaba.
 */
#include "views/battlefield/battle_music.hpp"

#include "config/config.hpp"

namespace morvane {

namespace {

constexpr float NormalVolume = 0.4F;
constexpr float SoftVolume = 0.05F;
constexpr Milliseconds CrossFadeTime = 1000;

struct TrackFile {
    Track track;
    const char* file;
};

constexpr const char* BigBossFile = "bgm_ikusaba.mp3";
constexpr TrackFile Tracks[] = {{Track::Powerful, "bgm_7-9-11-12.mp3"}, {Track::Silent, "bgm_5-10.mp3"},
                                {Track::Flute, "bgm_4-8.mp3"},          {Track::Grandeur, "bgm_3-6.mp3"},
                                {Track::Village, "bgm_1-2.mp3"},        {Track::Ikusaba, BigBossFile}};

Channel channelOf(Track track) {
    return static_cast<Channel>(track);
}

} // namespace

void BattleMusic::play() {
    for (const auto& [track, file] : Tracks) {
        // For the big boss all channels get the same file, so a later cross fade only passes
        // between copies of one piece.
        const Sound music =
            audio_.load(AudiosDir + (soundtrack_ == Soundtrack::BigBoss ? BigBossFile : file));
        const Channel channel =
            audio_.play(music, {.channel = channelOf(track), .isLooping = true, .volume = 0});
        audio_.fade(channel, NormalVolume, 3000);
        // The other tracks wait at their beginning until `bringIn` first resumes them.
        if (track != scenery_)
            audio_.pause(channel);
    }
}

void BattleMusic::stop() {
    for (const TrackFile& each : Tracks)
        audio_.stop(channelOf(each.track));
}

void BattleMusic::fadeIn() {
    bringIn(scenery_, NormalVolume, 2000);
}

void BattleMusic::changeScenery(Track track) {
    if (track == scenery_)
        return;
    scenery_ = track;
    bringIn(track, 1, CrossFadeTime);
    // All the others are turned down, not just the former scenery, since Ikusaba may be the one
    // that is heard.
    for (const TrackFile& other : Tracks) {
        if (other.track != track)
            giveWay(other.track);
    }
}

void BattleMusic::crossFade(Track from, Track to) {
    giveWay(from);
    bringIn(to, NormalVolume, CrossFadeTime);
}

void BattleMusic::giveWay(Track track) {
    audio_.fade(channelOf(track), SoftVolume, CrossFadeTime);
}

void BattleMusic::bringIn(Track track, float volume, Milliseconds time) {
    // A track that has not been heard since `play` is still paused, and a fade alone would leave
    // it silent.
    audio_.resume(channelOf(track));
    audio_.fade(channelOf(track), volume, time);
}

} // namespace morvane
