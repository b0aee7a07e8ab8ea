// The playtest driver as a process that is killed while it saves, or whose data folder fills up or turns
// read-only under it.

#include "autoplay/late_game.hpp"
#include "libraries/save_writer.hpp"
#include "models/saved_game.hpp"
#include "platform/core/random.hpp"
#include "support/sandbox.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <ranges>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace morvane::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr UnixTime StartTime = 1717243200;

// MORVANE_KILLS and MORVANE_KILL_SEED choose how often, and when, the game is killed.
constexpr int DefaultKills = 24;
constexpr std::uint64_t DefaultSeed = 1;
// Three taps and a pause between saves; the answers to wait for before a kill are drawn from this many.
constexpr int Rounds = 40;
constexpr int LinesPerRound = 6;
constexpr int LongestSpin = 4000; // microseconds after the chosen answer
// Now and then the game is killed as it starts, when it may be playing back what the last one left.
constexpr int EarlyKillOdds = 8;
constexpr int LongestStartUp = 1'000'000;

const std::array<std::string_view, 10> FighterFiles{
    FighterRecord::FILE_NAME,     StageRecord::FILE_NAME, BushoRecord::FILE_NAME,
    KillerTechRecord::FILE_NAME,  ItemRecord::FILE_NAME,  Jingi::FILE_NAME,
    AchievementRecord::FILE_NAME, Tutorial::FILE_NAME,    BonusSetting::FILE_NAME,
    AdsSettingRecord::FILE_NAME};

std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// The game's folder, file by file.
std::map<std::string, std::string> readFolder(const fs::path& folder) {
    std::map<std::string, std::string> contents;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file())
            contents.emplace(entry.path().filename(), readFile(entry.path()));
    }
    return contents;
}

// A program with its input on a pipe, its output read line by line, and its errors in a file. It is killed
// if it is still running when this goes.
class Child {
public:
    Child(const std::vector<std::string>& arguments, const fs::path& errors) {
        int input[2], output[2];
        if (pipe(input) != 0 || pipe(output) != 0)
            throw std::system_error(errno, std::generic_category(), "pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        for (const int end : {input[0], input[1], output[0], output[1]})
            posix_spawn_file_actions_addclose(&actions, end);
        std::vector<char*> argv;
        argv.reserve(arguments.size() + 1);
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        const int error = posix_spawnp(&id_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);
        ::close(output[1]);
        input_ = input[1];
        output_ = fdopen(output[0], "r");
        if (error != 0)
            throw std::system_error(error, std::generic_category(), "cannot start " + arguments[0]);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        if (id_ != 0)
            kill();
        closeInput();
        fclose(output_);
    }

    void send(std::string_view lines) const {
        if (::write(input_, lines.data(), lines.size()) != static_cast<ssize_t>(lines.size()))
            throw std::system_error(errno, std::generic_category(), "write");
    }
    void closeInput() {
        if (input_ >= 0)
            ::close(std::exchange(input_, -1));
    }
    // Empty once the output has ended.
    std::optional<std::string> answer() {
        char* line = nullptr;
        std::size_t size = 0;
        const ssize_t length = getline(&line, &size, output_);
        std::optional<std::string> text;
        if (length > 0)
            text.emplace(line, static_cast<std::size_t>(length));
        std::free(line);
        return text;
    }
    // The exit status, or 128 and the signal.
    int wait() {
        int status = 0;
        waitpid(std::exchange(id_, 0), &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    void kill() {
        ::kill(id_, SIGKILL);
        wait();
    }

private:
    pid_t id_ = 0;
    int input_ = -1;
    FILE* output_ = nullptr;
};

std::uint64_t fromEnvironment(const char* name, std::uint64_t fallback) {
    const char* value = std::getenv(name);
    return value ? std::stoull(value) : fallback;
}

class CrashTest : public ::testing::Test {
protected:
    CrashTest() { saveLateGame(documents, StartTime); }

    std::vector<std::string> playtest(UnixTime clock) const {
        return {MORVANE_PLAYTEST, "--data-dir", documents, "--seed", "1", "--clock", std::to_string(clock)};
    }

    // After a clean exit. A file that is missing, or that is not JSON, is null.
    std::map<std::string_view, Json> loadFighter() const {
        std::map<std::string_view, Json> game;
        for (const std::string_view name : FighterFiles) {
            const fs::path path = documents / name;
            game[name] = fs::exists(path) ? Json::parse(readFile(path), nullptr, false) : Json();
        }
        return game;
    }

    Sandbox sandbox;
    const fs::path documents = sandbox.folders().documents;
    const fs::path errors = sandbox.root() / "errors.txt";
};

// The counters that the hero and the achievements both keep, which move on with every tap and every soldier.
void expectOneSave(const std::map<std::string_view, Json>& game, const std::string& context) {
    for (const auto& [name, json] : game)
        ASSERT_TRUE(json.is_object() || json.is_array())
            << context << ": " << name << " is missing or damaged";
    const Json& fighter = game.at(FighterRecord::FILE_NAME);
    const Json& achievements = game.at(AchievementRecord::FILE_NAME);
    for (const char* counter : {"tapCount", "totalKillZako", "totalLights"}) {
        const auto found =
            std::ranges::find(achievements, Json(counter), [](const Json& record) { return record["id"]; });
        ASSERT_NE(found, achievements.end()) << context;
        EXPECT_EQ((*found)["currentValue"], fighter[counter])
            << context << ": " << counter << " of two different saves";
    }
}

TEST_F(CrashTest, EveryRestartAfterAKillFindsOneWholeConsistentSave) {
    const auto kills = static_cast<int>(fromEnvironment("MORVANE_KILLS", DefaultKills));
    const std::uint64_t seed = fromEnvironment("MORVANE_KILL_SEED", DefaultSeed);
    Random random(seed);
    std::string script;
    for (int round = 0; round < Rounds; ++round)
        script += "tap 320 420\ntap 300 400\ntap 340 440\nwait 200\nsuspend\nresume 5\n";

    int midSave = 0, checks = 0;
    double taps = 0;
    for (int kill = 0; kill < kills && !HasFailure(); ++kill) {
        const std::string context = fmt::format("seed {}, kill {}", seed, kill);
        // A minute a game would bring a new day, and its login bonus over the field, within a thousand kills.
        const UnixTime clock = StartTime + 20 * kill;
        {
            Child game(playtest(clock), errors);
            game.send(script);
            const bool isEarly = random.between(1, EarlyKillOdds) == 1;
            const int answers = isEarly ? 0 : random.between(1, Rounds * LinesPerRound);
            for (int answer = 0; answer < answers && game.answer(); ++answer) {
            }
            const auto spin =
                std::chrono::microseconds(random.between(0, isEarly ? LongestStartUp : LongestSpin));
            for (const auto start = std::chrono::steady_clock::now();
                 std::chrono::steady_clock::now() - start < spin;) {
            }
            game.kill();
        }
        // What it found as it started.
        EXPECT_THAT(readFile(errors), Not(HasSubstr("damaged"))) << context;
        const auto left = readFolder(documents);
        midSave += std::ranges::any_of(left, [](const auto& file) {
            return file.first == SaveWriter::JournalName || file.first.ends_with(".tmp");
        });
        // Half the time the next game starts on what this one left.
        if (kill + 1 < kills && random.between(1, 2) == 1)
            continue;
        ++checks;

        Child restart(playtest(clock + 10), errors);
        restart.send("look\n");
        restart.closeInput();
        ASSERT_THAT(restart.answer().value_or(""), HasSubstr(R"("scene":"scenes/game")")) << context;
        ASSERT_EQ(restart.wait(), 0) << context;
        EXPECT_THAT(readFile(errors), Not(HasSubstr("damaged"))) << context;
        EXPECT_FALSE(fs::exists(documents / SaveWriter::JournalName)) << context;

        const auto game = loadFighter();
        expectOneSave(game, context);
        const double tapCount = game.at(FighterRecord::FILE_NAME)["tapCount"].get<double>();
        EXPECT_GE(tapCount, taps) << context << ": a save has been lost";
        taps = tapCount;
    }
    fmt::print(
        stderr,
        "killed {} times with seed {}, {} times in the middle of a save; {} clean restarts; {} taps kept\n",
        kills, seed, midSave, checks, taps);
}

// Runs the rest of its arguments as root in a namespace of its own, where the mounts are private and a full
// or read-only file system stops even root. The data folder is a small memory file system, copied in from the
// first folder, and the program reads its commands through a relay: "@full" fills what is left of the folder,
// "@read-only" mounts it so. Either first keeps what the folder holds in the second folder, and answers. When
// the program has ended, the folder is copied to the third.
constexpr std::string_view Confinement = R"(
folder=$1 saved=$2 moment=$3 after=$4; shift 4
mount -t tmpfs -o size=4m tmpfs "$folder" && cp -a "$saved"/. "$folder" || exit 90
exec 3>&1
while IFS= read -r line; do
    case $line in
    @full) cp "$folder"/*.json "$moment" && dd if=/dev/zero of="$folder/filler" bs=4k 2>/dev/null
           echo '{"ok":true}' >&3 ;;
    @read-only) cp "$folder"/*.json "$moment" && mount -o remount,ro "$folder" && echo '{"ok":true}' >&3 ||
                echo '{"ok":false}' >&3 ;;
    *) printf '%s\n' "$line" ;;
    esac
done | "$@" --data-dir "$folder"
status=$?
cp "$folder"/*.json "$after" || exit 91
exit $status
)";

bool canConfine() {
    return std::system("unshare --user --map-root-user --mount true >/dev/null 2>&1") == 0;
}

class UnwritableTest : public CrashTest, public ::testing::WithParamInterface<const char*> {
protected:
    fs::path makeFolder(const char* name) const {
        fs::create_directory(sandbox.root() / name);
        return sandbox.root() / name;
    }
};

TEST_P(UnwritableTest, TheGamePlaysOnSaysSoAndKeepsTheOldSave) {
    if (!canConfine())
        GTEST_SKIP() << "this machine lets no one make a user namespace, so no folder can stop root";
    const fs::path moment = makeFolder("moment"), after = makeFolder("after");
    std::vector<std::string> arguments{"unshare",
                                       "--user",
                                       "--map-root-user",
                                       "--mount",
                                       "sh",
                                       "-c",
                                       std::string(Confinement),
                                       "sh",
                                       makeFolder("mounted"),
                                       documents,
                                       moment,
                                       after,
                                       MORVANE_PLAYTEST,
                                       "--seed",
                                       "1",
                                       "--clock",
                                       std::to_string(StartTime + 60)};
    Child game(arguments, errors);
    const auto play = [&](std::string_view line) {
        game.send(fmt::format("{}\n", line));
        EXPECT_THAT(game.answer().value_or("no answer"), HasSubstr(R"("ok":true)")) << line;
    };
    // A save that succeeds. The folder turns while the game is away, so that no save is under way.
    for (const std::string_view line :
         {"tap 320 420", "suspend", "resume 5", "tap 320 420", "suspend", GetParam()})
        play(line);
    // Saves on the writer's thread, then one that is waited for, then the exit's.
    for (const std::string_view line : {"resume 5", "tap 320 420", "tap 320 420", "wait 3000", "suspend",
                                        "resume 60", "tap 320 420", "wait 1000"})
        play(line);
    game.send("look\n");
    const Json look = Json::parse(game.answer().value_or("null"));
    EXPECT_EQ(look["scene"], "scenes/game");
    EXPECT_EQ(look["overlay"], nullptr);
    EXPECT_EQ(look["alert"], nullptr);
    game.closeInput();
    ASSERT_EQ(game.wait(), 0) << readFile(errors);

    const std::string reason =
        GetParam() == std::string_view("@full") ? "No space left on device" : "Read-only file system";
    // A draft that a folder of either kind cannot remove is not damaged, and is not said to be.
    EXPECT_THAT(readFile(errors),
                AllOf(HasSubstr("can't save"), HasSubstr(reason), Not(HasSubstr("damaged"))));
    const auto kept = readFolder(moment), found = readFolder(after);
    ASSERT_TRUE(kept.contains(std::string(FighterRecord::FILE_NAME)));
    const auto names = [](const auto& folder) {
        std::vector<std::string> keys;
        keys.reserve(folder.size());
        for (const auto& [name, text] : folder)
            keys.push_back(name);
        return keys;
    };
    EXPECT_EQ(names(found), names(kept));
    for (const auto& [name, text] : kept)
        EXPECT_TRUE(found.contains(name) && found.at(name) == text) << name << " has changed";
}

INSTANTIATE_TEST_SUITE_P(, UnwritableTest, ::testing::Values("@full", "@read-only"), [](const auto& each) {
    return std::string(each.param == std::string_view("@full") ? "Full" : "ReadOnly");
});

} // namespace
} // namespace morvane::testing
