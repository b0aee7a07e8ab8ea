#pragma once

#include "platform/audio/audio.hpp"

namespace morvane {

// The value of a track is its channel.
enum class Track { Powerful = 1, Silent, Flute, Grandeur, Village, Ikusaba };

// `BigBoss` plays the big boss's music whatever the scenery.
enum class Soundtrack { Scenery, BigBoss };

// The six looping tracks of a battle. A track that gives way goes on softly, so it comes back in mid-phrase.
class BattleMusic {
public:
    BattleMusic(Audio& audio, Soundtrack soundtrack, Track scenery)
        : audio_(audio), soundtrack_(soundtrack), scenery_(scenery) {}

    void play();
    void stop();
    void fadeOut() { giveWay(scenery_); }
    void fadeIn();
    void switchOnIkusaba() { crossFade(scenery_, Track::Ikusaba); }
    void switchOffIkusaba() { crossFade(Track::Ikusaba, scenery_); }
    void changeScenery(Track track);

private:
    void crossFade(Track from, Track to);
    void giveWay(Track track);
    void bringIn(Track track, float volume, Milliseconds time);

    Audio& audio_;
    Soundtrack soundtrack_;
    Track scenery_;
};

} // namespace morvane
