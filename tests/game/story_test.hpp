#pragma once

#include "game/tab_test.hpp"
#include "models/ikusaba.hpp"

namespace morvane::testing {

// Starts on the battle screen with the set pieces on.
class StoryTest : public TabTest {
protected:
    static constexpr float MusicVolume = 0.4F;

    StoryTest() { inject("setting.json", {{"performance", true}}); }

    Audio& audio() { return app().context().audio; }

    // Of the loudest track of the battle's music that is playing.
    float musicVolume() {
        float loudest = 0;
        for (Channel channel = 1; channel <= 6; ++channel)
            loudest = std::max(loudest, audio().isPlaying(channel) ? audio().volume(channel) : 0);
        return loudest;
    }

    // How often that file has started since the last look in the outbox.
    long timesPlayed(const std::string& name) {
        const Json sounds = run("outbox")["sounds"];
        return std::ranges::count_if(
            sounds, [&](const Json& sound) { return sound.get<std::string>().ends_with(name); });
    }

    bool areGeneralsAttacking() {
        bool hasAttacked = false;
        const Handle listening =
            fighter().bushos.front().addEventListener<BushoAttack>([&] { hasAttacked = true; });
        wait(2000);
        return hasAttacked;
    }

    // From the story's first flash to its closing quote, seeing every line on the way.
    void readStory(const Ikusaba& ikusaba, const std::function<void(const std::string&)>& onLine = {}) {
        wait(5100);
        tap(CENTER_X, CENTER_Y);
        press("次へ");
        for (const Ikusaba::Serif& turn : ikusaba.serifs) {
            for (const Ikusaba::Message& line : turn.messages) {
                wait(550);
                ASSERT_TRUE(hasText(line.message)) << line.message;
                if (onLine)
                    onLine(line.message);
                press("次へ");
            }
        }
    }
};

} // namespace morvane::testing
