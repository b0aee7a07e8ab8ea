/*
 * Drives one game at a time through text commands to the playtest and reads its JSON answers.
 * Injected saves and `options` must be in place before start(), which builds the game from them;
 * quit() carries the game's clock back into `options`, so the next start goes on from there.
 * Touches, waits and screen queries all pass through run(), which turns a refused command into a
 * test failure.
 */
#include "game/game_test.hpp"

#include "migrations/migrations.hpp"

#include <fmt/core.h>

namespace morvane::testing {

namespace {

constexpr int DragSteps = 10;
constexpr Milliseconds PollTime = 100;

Json readJson(const Files& files, const std::string& name, Folder folder) {
    const auto text = files.read(name, folder);
    return text ? decodeJson(*text) : Json();
}

} // namespace

// Reads `sandbox`, which must therefore stay declared before `options`.
GameTest::GameTest() : options{.dataDir = sandbox.folders().documents, .seed = 1, .clock = StartTime} {}

void GameTest::TearDown() {
    if (playtest)
        quit();
}

void GameTest::inject(const std::string& file, const Json& patch) {
    // A file that exists is patched as it stands, so after a quit() the patch lands on the game's
    // own save.
    Json content = files.exists(file) ? saved(file) : readJson(files, JsonDir + file, Folder::Resource);
    // Merging an object into a list would replace the list, so each position is patched by itself;
    // at() throws for a position beyond the end.
    if (content.is_array() && patch.is_object()) {
        for (const auto& [position, change] : patch.items())
            content.at(std::stoul(position)).merge_patch(change);
    } else {
        content.merge_patch(patch);
    }
    files.write(file, encodeJson(content));
    // What is injected is already in today's format, so no migration may touch it.
    files.write(std::string(JsonMigration::VersionFile), encodeJson(listMigrations().rbegin()->first));
}

Json GameTest::saved(const std::string& file) const {
    return readJson(files, file, Folder::Documents);
}

void GameTest::start() {
    playtest.emplace(options);
}

void GameTest::quit() {
    // Asked first, while there is still a game to answer.
    EXPECT_EQ(run("stats")["missing"], Json::array());
    playtest->exit();
    options.clock = playtest->now();
    playtest.reset();
}

void GameTest::restart(UnixTime secondsLater) {
    quit();
    *options.clock += secondsLater;
    start();
}

Json GameTest::run(const std::string& line) {
    Json answer = playtest.value().execute(line);
    if (!answer["ok"])
        ADD_FAILURE() << line << ": " << answer["error"] << "\nvisible texts: " << encodeJson(texts());
    return answer;
}

void GameTest::wait(Milliseconds time) {
    run(fmt::format("wait {}", time));
}

bool GameTest::waitUntil(const std::function<bool()>& condition, Milliseconds limit) {
    // The condition is tested before each wait and once more at the limit: 300 ms allows four
    // tests and three waits.
    for (Milliseconds waited = 0; !condition(); waited += PollTime) {
        if (waited >= limit)
            return false;
        wait(PollTime);
    }
    return true;
}

void GameTest::tap(float x, float y) {
    run(fmt::format("tap {} {}", x, y));
}

void GameTest::drag(Point from, Point to) {
    run(fmt::format("down 1 {} {}", from.x, from.y));
    for (int step = 1; step <= DragSteps; ++step) {
        // The cast keeps the fraction: from y 1000 to 700 the moves go to 970, 940 and so on, and
        // the tenth lands on 700.
        const Point point = from + (to - from) * (static_cast<float>(step) / DragSteps);
        wait(FrameTime);
        run(fmt::format("move 1 {} {}", point.x, point.y));
    }
    run(fmt::format("up 1 {} {}", to.x, to.y));
}

std::vector<std::string> GameTest::texts() {
    const Json look = run("look");
    std::vector<std::string> all;
    for (const Json& text : look["texts"])
        all.push_back(text["text"]);
    return all;
}

bool GameTest::hasText(const std::string& text) {
    return std::ranges::count(texts(), text) > 0;
}

void GameTest::shot(const std::string& name) {
    if (const char* folder = std::getenv("MORVANE_SHOTS"))
        run(fmt::format("shot {}/{}.png", folder, name));
    else
        playtest.value().draw();
}

Frame GameTest::drawFrame() {
    playtest.value().draw();
    const glm::ivec2 pixels = playtest->desktop().window.pixelSize();
    return {pixels, static_cast<float>(pixels.x) / W};
}

} // namespace morvane::testing
