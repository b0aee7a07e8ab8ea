#pragma once

#include "game/game_test.hpp"
#include "models/fighter.hpp"
#include "views/context.hpp"
#include "views/tab/tab_layout.hpp"

namespace morvane::testing {

// Plays the battle screen as a player of Shu who has seen all help and had today's login bonus.
class BattleTest : public GameTest {
protected:
    // Positions in the list of generals.
    static constexpr int Chouun = 2;
    static constexpr int Bashoku = 3;

    BattleTest() {
        const LocalTime today = toLocalTime(StartTime);
        inject("fighter.json", {{"ocho", "shoku"},
                                {"loginBonusCollectNum", 1},
                                {"lastLoginBonusCollectDate",
                                 {{"year", today.year}, {"month", today.month}, {"day", today.day}}}});
        for (const TutorialType type : valuesOf<TutorialType>())
            inject("tutorial.json", {{nameOf(type), true}});
    }

    void injectStage(int id, int encounter) {
        inject("stage.json", {{"id", id}, {"encounteredEnemies", encounter}});
    }
    void injectBusho(int position, int level) {
        inject("bushos.json", {{std::to_string(position), {{"level", level}}}});
    }

    Fighter& fighter() { return app().context().fighter; }
    Enemy& enemy() { return *fighter().stage->enemy; }

    void slash() { tap(320, 420); }
    // By taps alone, in no time.
    void fellEnemy() {
        const std::shared_ptr<Enemy> victim = fighter().stage->enemy;
        for (int taps = 0; taps < 1000 && !victim->isDefeated(); ++taps)
            slash();
        ASSERT_TRUE(victim->isDefeated());
    }
    void tapAt(Point point) { tap(point.x, point.y); }
    void openTab(Tab tab) {
        tapAt(indexTabCenter(tab));
        wait(1500);
    }
    void takeOfflineEarnings() { tap(45, 200); }

    // Those on the display, seen or not.
    template <class T>
    std::vector<T*> all() {
        std::vector<T*> found;
        app().display().visit([&](Node& node) {
            if (T* match = dynamic_cast<T*>(&node))
                found.push_back(match);
        });
        return found;
    }

    // Since the outbox was last emptied.
    bool hasPlayed(const std::string& sound) {
        const Json sounds = run("outbox")["sounds"];
        return std::ranges::count(sounds, Json(AudiosDir + sound)) > 0;
    }
};

} // namespace morvane::testing
