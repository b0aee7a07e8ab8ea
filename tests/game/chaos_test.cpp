#include "autoplay/late_game.hpp"
#include "autoplay/way_back.hpp"
#include "game/battle_test.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace morvane::testing {
namespace {

// MORVANE_CHAOS_SEED and MORVANE_CHAOS_EVENTS choose the play; MORVANE_CHAOS_LOG=1 prints every event, to
// find the one before a crash.
constexpr std::uint64_t DefaultSeed = 1;
constexpr int DefaultEvents = 1500;
// How often the player must show that the battle screen can still be reached.
constexpr int CheckPeriod = 500;
constexpr int MostFingers = 4;
// In seconds: long enough to read a story through by its buttons.
constexpr int MostWaitForFight = 120;
constexpr int FirstBattlefield = 10;
// Where a tap moves the ruler's words on.
constexpr Point UnderDialogue{320, 900};
// What moves a story on, when nothing covers the battle screen.
constexpr std::array<std::string_view, 2> StoryButtons{"次へ", "スキップ"};

std::uint64_t seedFromEnvironment() {
    const char* seed = std::getenv("MORVANE_CHAOS_SEED");
    return seed ? std::stoull(seed) : DefaultSeed;
}

int eventsFromEnvironment() {
    const char* events = std::getenv("MORVANE_CHAOS_EVENTS");
    return events ? std::stoi(events) : DefaultEvents;
}

enum class Save { Early, Middle, Late, Reborn };

// What the player sees: the texts with their middles, and whether a popup or an overlay covers the field.
struct Sight {
    struct Text {
        std::string text;
        Point middle;
    };
    std::vector<Text> texts;
    bool isCovered = false;
};

std::string_view saveName(Save save) {
    constexpr std::array<std::string_view, 4> Names{"Early", "Middle", "Late", "Reborn"};
    return Names[static_cast<std::size_t>(save)];
}

bool logsEvents() {
    const char* log = std::getenv("MORVANE_CHAOS_LOG");
    return log && std::string_view(log) == "1";
}

// Makes up what a careless player might do next, from a seed: taps anywhere, presses of the texts in sight,
// buying on the generals' and the techniques' pages, several fingers at once, keys, scrolling, pauses, and
// going away for a while, with the wall clock moved on or set back. Each event is a line for the playtest
// driver, or "key NAME", or "wheel X Y DISTANCE".
class ChaosPlayer {
public:
    explicit ChaosPlayer(std::uint64_t seed) : random_(seed) {}

    std::string next(const Sight& sight) {
        if (isSuspended_)
            return nextWhileAway();
        if (hasSeenBossFall(sight) && random_.between(1, 2) == 1) {
            startShopping();
            // while its lights fly to the counter
            return fmt::format("wait {}", random_.between(500, 1500));
        }
        if (shoppingLeft_ > 0)
            return shop(sight);
        const int roll = random_.between(1, 100);
        if (roll <= 29)
            return fmt::format("tap {} {}", coordinate(W), coordinate(H));
        if (roll <= 54)
            return pressSomething(sight.texts);
        if (roll <= 58) {
            startShopping();
            return shop(sight);
        }
        if (roll <= 72)
            return moveFingers();
        if (roll <= 90)
            return pause();
        if (roll <= 93)
            return std::string(random_.pick(Keys));
        if (roll <= 97)
            return fmt::format("wheel {} {} {}", coordinate(W), coordinate(H), random_.between(-2000, 2000));
        isSuspended_ = true;
        fingers_.clear(); // a suspend lifts them all
        return "suspend";
    }

    // Empty unless the game is away.
    std::optional<std::string> comeBack() {
        if (!std::exchange(isSuspended_, false))
            return std::nullopt;
        return "resume 1";
    }

private:
    static constexpr std::array<std::string_view, 3> Keys{"key escape", "key enter", "key backspace"};
    // On the buttons that free a general or a technique, unlock a skill, or strengthen a technique.
    static constexpr std::array<std::string_view, 3> BuyLabels{"解放", "スキル解放", "強化"};
    // Before the count of levels that a button buys.
    static constexpr std::string_view BuyLevelsMark = "×";
    // The label beside the hit points of a boss.
    static constexpr std::string_view BossGauge = "ボスHP";
    static constexpr float GaugeHeight = 20;
    static constexpr std::array<std::string_view, 3> Refusals{"遠慮する", "閉じる", "いいえ"};
    static constexpr Point ListMiddle{CENTER_X, BarTop + (ListTop + ListBottom) / 2};

    std::string nextWhileAway() {
        if (random_.between(1, 4) == 1)
            return pause();
        isSuspended_ = false;
        // From a blink to days, or back, as when the phone's clock is set.
        switch (random_.between(1, 6)) {
        case 1:
            return "resume 0";
        case 2:
            return fmt::format("resume {}", random_.between(1, 60));
        case 3:
            return fmt::format("resume {}", random_.between(60, 3600));
        case 4:
            return fmt::format("resume {}", random_.between(3600, 3 * 86'400));
        case 5:
            return fmt::format("resume {}", 365 * 86'400);
        default:
            return fmt::format("resume -{}", random_.between(1, 86'400));
        }
    }

    std::string pressSomething(const std::vector<Sight::Text>& texts) {
        if (texts.empty())
            return pause();
        return "press " + pickFrom(texts).text;
    }

    // Once as each boss's gauge comes down to nothing, when its lights are about to come in.
    bool hasSeenBossFall(const Sight& sight) {
        const auto gauge = std::ranges::find(sight.texts, BossGauge, &Sight::Text::text);
        const bool isBossDown =
            gauge != sight.texts.end() && std::ranges::any_of(sight.texts, [&](const Sight::Text& each) {
                return each.text.starts_with("0/") && std::abs(each.middle.y - gauge->middle.y) < GaugeHeight;
            });
        return isBossDown && !std::exchange(wasBossDown_, isBossDown);
    }

    void startShopping() {
        if (shoppingLeft_ == 0)
            shoppingLeft_ = 2 * random_.between(2, 8);
    }

    // A few purchases in a row, a moment apart.
    std::string shop(const Sight& sight) {
        if (--shoppingLeft_ % 2 == 1)
            return fmt::format("wait {}", random_.between(100, 600));
        return buySomething(sight);
    }

    // A buy button of the generals' or the techniques' page, whichever row it is on, or else one of those
    // two tabs; now and then the page is scrolled on to the rows further down. What covers the field is
    // turned down first, if it can be.
    std::string buySomething(const Sight& sight) {
        if (sight.isCovered) {
            const auto found = std::ranges::find_first_of(sight.texts, Refusals, {}, &Sight::Text::text);
            return found == sight.texts.end() ? pressSomething(sight.texts) : "press " + found->text;
        }
        std::vector<Sight::Text> buttons;
        std::ranges::copy_if(sight.texts, std::back_inserter(buttons), [](const Sight::Text& each) {
            return std::ranges::count(BuyLabels, each.text) > 0 || each.text.starts_with(BuyLevelsMark);
        });
        if (buttons.empty()) {
            const Point tab = indexTabCenter(random_.between(1, 3) == 1 ? Tab::KillerTechs : Tab::Characters);
            return fmt::format("tap {} {}", tab.x, tab.y);
        }
        if (random_.between(1, 4) == 1)
            return fmt::format("wheel {} {} {}", ListMiddle.x, ListMiddle.y, random_.between(-300, 300));
        // What is new is most tempting.
        std::vector<Sight::Text> unlocks;
        std::ranges::copy_if(buttons, std::back_inserter(unlocks),
                             [](const Sight::Text& each) { return each.text == BuyLabels[0]; });
        const Point button =
            pickFrom(!unlocks.empty() && random_.between(1, 2) == 1 ? unlocks : buttons).middle;
        return fmt::format("tap {} {}", button.x, button.y);
    }

    const Sight::Text& pickFrom(const std::vector<Sight::Text>& texts) {
        return texts.at(static_cast<std::size_t>(random_.between(0, static_cast<int>(texts.size()) - 1)));
    }

    std::string moveFingers() {
        if (fingers_.empty() || (fingers_.size() < MostFingers && random_.between(1, 3) == 1)) {
            const int id = nextFinger_++;
            fingers_.push_back(id);
            return fmt::format("down {} {} {}", id, coordinate(W), coordinate(H));
        }
        const std::size_t position =
            static_cast<std::size_t>(random_.between(0, static_cast<int>(fingers_.size()) - 1));
        const int id = fingers_[position];
        if (random_.between(1, 3) == 1) {
            fingers_.erase(fingers_.begin() + static_cast<std::ptrdiff_t>(position));
            return fmt::format("up {} {} {}", id, coordinate(W), coordinate(H));
        }
        return fmt::format("move {} {} {}", id, coordinate(W), coordinate(H));
    }

    // Mostly a frame or a few, now and then long enough for a set piece to play out.
    std::string pause() {
        const int roll = random_.between(1, 20);
        if (roll <= 14)
            return fmt::format("wait {}", random_.between(1, 6) * FrameTime);
        if (roll <= 19)
            return fmt::format("wait {}", random_.between(100, 1500));
        return fmt::format("wait {}", random_.between(5000, 30'000));
    }

    // Off the edges too, now and then.
    int coordinate(float size) { return random_.between(-20, static_cast<int>(size) + 20); }

    Random random_;
    std::vector<int> fingers_;
    int nextFinger_ = 1;
    bool isSuspended_ = false;
    int shoppingLeft_ = 0; // events, the pauses between purchases included
    bool wasBossDown_ = false;
};

// Random play from a save of each age. Now and then, and at the end, the player must find the way back to the
// battle screen, and see the fight go on there.
class ChaosTest : public BattleTest, public ::testing::WithParamInterface<Save> {
protected:
    ChaosTest() {
        switch (GetParam()) {
        case Save::Early: // past the first fight, with every help, the greeting and the login bonus to come
            files.remove("fighter.json");
            files.remove("tutorial.json");
            inject("fighter.json", {{"ocho", "shoku"}});
            inject("tutorial.json", {{"gameTutorial", true}});
            break;
        case Save::Middle: // a few hours in, with two generals and two techniques
            injectStage(45, 3);
            injectBusho(Chouun, 40);
            injectBusho(Bashoku, 25);
            inject("fighter.json", {{"level", 120}, {"lights", 1e8}, {"crystals", 200}, {"mp", 50}});
            inject("killer_techs.json", {{"0", {{"level", 1}}}, {"1", {{"level", 1}}}});
            break;
        case Save::Late:
            files.remove("fighter.json");
            files.remove("tutorial.json");
            saveLateGame(sandbox.folders().documents, StartTime);
            break;
        case Save::Reborn: // the late game reborn, before its first battlefield's story, with lights to spare
                           // for the generals and techniques to buy again
            files.remove("fighter.json");
            files.remove("tutorial.json");
            saveRebornGame(sandbox.folders().documents, StartTime);
            inject("fighter.json", {{"lights", 1e9}});
            injectStage(FirstBattlefield - 1, 1);
            break;
        }
    }

    // Plays `count` events from the seed; each a line of `log` if one is given. Stops at the first failure.
    void playAtRandom(std::uint64_t seed, int count, std::vector<std::string>* log = nullptr) {
        const bool isLogged = logsEvents();
        ChaosPlayer player(seed);
        for (int event = 0; event < count && !HasFailure(); ++event) {
            seen_.insert(overlay().empty() ? scene() : overlay());
            const std::string line = player.next(lookAround());
            SCOPED_TRACE(fmt::format("seed {}, event {}: {}", seed, event, line));
            if (isLogged)
                fmt::print(stderr, "chaos {} {}: {}\n", seed, event, line);
            if (log)
                log->push_back(line);
            play(line);
            ++played_;
            if ((event + 1) % CheckPeriod != 0 && event + 1 != count)
                continue;
            if (const auto resume = player.comeBack())
                play(*resume);
            EXPECT_TRUE(returnToBattle()) << "no way back to the battle screen from " << describeScreen();
            EXPECT_TRUE(seeFightGoOn())
                << "the fight stands still on stage " << fighter().stage->id << ": " << describeScreen();
        }
    }

    // A set piece may still play over the battle screen, so its buttons and taps move it on, until the fallen
    // enemy has made way for the next one.
    bool seeFightGoOn() {
        const auto isFighting = [this] {
            const std::shared_ptr<Enemy>& enemy = fighter().stage->enemy;
            return enemy && !enemy->isDefeated();
        };
        WayBack way(*playtest);
        for (int second = 0; second < MostWaitForFight && !isFighting(); ++second) {
            if (!way.takeStep() &&
                std::ranges::none_of(StoryButtons, [&](auto button) { return way.press(button); }))
                tapAt(UnderDialogue);
            wait(1000);
        }
        return isFighting();
    }

    void play(const std::string& line) {
        if (line.starts_with("key "))
            return app().input().press(keyNamed(line.substr(4)));
        if (line.starts_with("wheel ")) {
            float x = 0, y = 0, distance = 0;
            std::sscanf(line.c_str(), "wheel %f %f %f", &x, &y, &distance);
            return app().input().wheel({x, y}, distance);
        }
        run(line);
    }

    bool returnToBattle() { return WayBack(*playtest).follow(); }

    Sight lookAround() {
        const Json look = run("look");
        Sight sight{.isCovered = !look["overlay"].is_null() || !look["alert"].is_null()};
        for (const Json& text : look["texts"])
            sight.texts.push_back({text["text"], {text["x"], text["y"]}});
        return sight;
    }

    std::string describeScreen() {
        const Json look = run("look");
        return fmt::format("scene {}, overlay {}, alert {}, texts {}", look["scene"].dump(),
                           look["overlay"].dump(), look["alert"].dump(), encodeJson(texts()));
    }

    std::set<std::string> seen_; // the scenes and overlays
    int played_ = 0;

    static Key keyNamed(std::string_view name) {
        if (name == "escape")
            return Key::Escape;
        return name == "enter" ? Key::Enter : Key::Backspace;
    }
};

TEST_P(ChaosTest, RandomPlayNeverCrashesNorStrands) {
    start();
    const std::uint64_t seed = seedFromEnvironment();
    const int count = eventsFromEnvironment();
    fmt::print(stderr, "chaos: seed {}, {} events from the {} save\n", seed, count, saveName(GetParam()));
    int stories = 0;
    const Handle counting =
        fighter().addEventListener<FighterKilledBossInIkusaba>([&](const auto&) { ++stories; });
    playAtRandom(seed, count);
    fmt::print(stderr, "chaos: played {} events; {} battlefield bosses fell; ended on stage {}; saw {}\n",
               played_, stories, fighter().stage->id, fmt::join(seen_, ", "));
}

// Or a failing seed would not show the failure again.
TEST_P(ChaosTest, ASeedPlaysTheSameEveryTime) {
    constexpr int Events = 300;
    const std::filesystem::path original = sandbox.folders().documents;
    std::vector<std::string> logs[2];
    Json fighters[2];
    for (int round = 0; round < 2; ++round) {
        options.dataDir = sandbox.root() / fmt::format("round{}", round);
        std::filesystem::copy(original, options.dataDir, std::filesystem::copy_options::recursive);
        options.clock = StartTime;
        start();
        playAtRandom(seedFromEnvironment(), Events, &logs[round]);
        quit();
        std::ifstream saved(options.dataDir / "fighter.json");
        fighters[round] = Json::parse(saved);
    }
    const auto [first, second] = std::ranges::mismatch(logs[0], logs[1]);
    EXPECT_TRUE(first == logs[0].end() && second == logs[1].end())
        << "the events differ from event " << first - logs[0].begin() << ": "
        << (first == logs[0].end() ? "none" : *first) << " and "
        << (second == logs[1].end() ? "none" : *second);
    EXPECT_TRUE(fighters[0] == fighters[1]) << "the saves differ";
}

INSTANTIATE_TEST_SUITE_P(, ChaosTest, ::testing::Values(Save::Early, Save::Middle, Save::Late, Save::Reborn),
                         [](const auto& each) { return std::string(saveName(each.param)); });

} // namespace
} // namespace morvane::testing
