// The battle screen while a server on loopback sends, within the game's limits, the worst reply of each kind
// that the game takes. The server is a process of its own, so that its memory is not counted as the game's.

#include "benchmarks.hpp"

#include "autoplay/late_game.hpp"
#include "models/fighter.hpp"
#include "online/server.hpp"
#include "playtest/playtest.hpp"
#include "support/sandbox.hpp"

#include <GLES3/gl3.h>
#include <SDL_image.h>
#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace morvane {

namespace {

constexpr UnixTime StartTime = 1717243200;
constexpr std::size_t ReplyLimit = std::size_t{4} << 20U;
// The most elements that a popup may have, and the most pixels that its pictures may have together.
constexpr int PopupElements = 256;
constexpr int BudgetWidth = 2048;
constexpr int BudgetHeight = 4096;
constexpr int PictureSide = 512;
constexpr int DrawingShapes = 30;
constexpr Milliseconds Duration = 12'000;
constexpr double LongestFrame = 100;
constexpr double MostResident = 250;

// Megabytes of memory resident now.
double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:"))
            return std::stod(line.substr(6)) / 1024;
    }
    return 0;
}

// A picture of that size as a file, in the format that `save` writes.
template <class Save>
std::string encodePicture(int width, int height, bool isNoisy, Save save) {
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    std::uint32_t noise = 1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            noise = noise * 1664525U + 1013904223U;
            std::uint8_t* pixel = pixels + y * surface->pitch + x * 4;
            pixel[0] = static_cast<std::uint8_t>(isNoisy ? noise >> 24U : x);
            pixel[1] = static_cast<std::uint8_t>(isNoisy ? noise >> 16U : y);
            pixel[2] = static_cast<std::uint8_t>(x ^ y);
            pixel[3] = 255;
        }
    }
    std::string file(ReplyLimit, '\0');
    SDL_RWops* into = SDL_RWFromMem(file.data(), static_cast<int>(file.size()));
    save(surface.get(), into);
    file.resize(static_cast<std::size_t>(SDL_RWtell(into)));
    SDL_RWclose(into);
    return file;
}

// A small picture as the measuring sees it, which is a huge drawing for a decoder that guesses.
std::string disguisedDrawing() {
    std::string file = "\xFF\xD8\xFF\xC0\x01\x11\x08\x01\x01\x01\x01\x03\x01\x11\x01\x02\x11\x01\x03\x11\x01";
    file += "<svg xmlns='http://www.w3.org/2000/svg' width='16000' height='16000'>";
    for (int i = 0; i < DrawingShapes; ++i)
        file += fmt::format("<circle cx='{}' cy='{}' r='7000' fill='#{:06x}' opacity='0.5'/>", 500 * i,
                            16000 - 500 * i, 0x10101 * i);
    return file + "</svg>";
}

// The ad configuration, with as many spawner periods as fit in a reply.
std::string adConfiguration(const std::string& popup) {
    const std::string head = encodeJson({{"ads", Json::array()}, {"remote_popup", popup}});
    std::string reply = head.substr(0, head.size() - 1) + R"(,"bonusData":{)";
    for (int key = 0; reply.size() + 32 < ReplyLimit; ++key)
        reply += fmt::format(R"("spawner{:07}":{{}},)", key);
    reply.back() = '}';
    return reply + "}";
}

// The most pictures a popup may ask for, the drawing first so that the budget is still whole for it.
std::string manyPictures(const testing::Server& server) {
    Json elements = Json::array({{{"type", "image"}, {"normalImage", server.url("/pictures/drawing.jpg")}}});
    for (int i = 1; i < PopupElements; ++i) {
        elements.push_back({{"type", "image"},
                            {"x", i % 16 * 40},
                            {"y", i / 16 * 70},
                            {"normalImage", server.url(fmt::format("/pictures/normal{}.png", i))},
                            {"pushedImage", server.url(fmt::format("/pictures/pushed{}.png", i))}});
    }
    return encodeJson(elements);
}

void serve(testing::Server& server, bool isHostile) {
    const auto greeting = [&](const std::string& popup) {
        return encodeJson({{"data", {{"uid", 1}, {"token", "t"}}}, {"remote_popup", server.url(popup)}});
    };
    server.answer("notification/init.php", "{}");
    if (!isHostile) {
        server.answer("ads/init.php", R"({"ads": []})");
        server.answer("user/init.php", R"({"data": {"uid": 1, "token": "t"}})");
        server.answer("user/register.php", R"({"data": {"uid": 1, "token": "t"}})");
        return;
    }
    server.answer("ads/init.php", adConfiguration(server.url("/popups/many")));
    server.answer("user/init.php", greeting("/popups/budget"));
    server.answer("user/register.php", greeting("/popups/budget"));
    server.answer("/popups/many", manyPictures(server));
    server.answer(
        "/popups/budget",
        encodeJson(Json::array({{{"type", "image"}, {"normalImage", server.url("/pictures/budget.jpg")}}})));
    server.answer("/pictures/drawing.jpg", disguisedDrawing());
    server.answer("/pictures/budget.jpg",
                  encodePicture(BudgetWidth, BudgetHeight, false,
                                [](SDL_Surface* s, SDL_RWops* into) { IMG_SaveJPG_RW(s, into, 0, 90); }));
    const std::string picture = encodePicture(
        PictureSide, PictureSide, true, [](SDL_Surface* s, SDL_RWops* into) { IMG_SavePNG_RW(s, into, 0); });
    for (int i = 1; i < PopupElements; ++i) {
        server.answer(fmt::format("/pictures/normal{}.png", i), picture);
        server.answer(fmt::format("/pictures/pushed{}.png", i), picture);
    }
}

// The server, in a process forked before the benchmark starts any thread. It runs until this is destroyed.
class ServerProcess {
public:
    explicit ServerProcess(bool isHostile) {
        int ends[2];
        if (pipe(ends) != 0)
            throw std::runtime_error("cannot make a pipe");
        id_ = fork();
        if (id_ == 0) {
            close(ends[0]);
            testing::Server server;
            serve(server, isHostile);
            const std::string url = server.url() + "\n";
            if (write(ends[1], url.data(), url.size()) != static_cast<ssize_t>(url.size()))
                _exit(EXIT_FAILURE);
            for (;;)
                pause();
        }
        close(ends[1]);
        std::array<char, 256> line{};
        const ssize_t count = read(ends[0], line.data(), line.size());
        close(ends[0]);
        if (id_ < 0 || count <= 1)
            throw std::runtime_error("the server did not start");
        url_.assign(line.data(), static_cast<std::size_t>(count) - 1);
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    ~ServerProcess() {
        kill(id_, SIGKILL);
        waitpid(id_, nullptr, 0);
    }

    const std::string& url() const { return url_; }

private:
    pid_t id_ = -1;
    std::string url_;
};

// What one game made of the server's answers.
struct Answered {
    double longestGameThread = 0;
    double gameThread99 = 0;
    double longestWholeFrame = 0;
    double mostResident = 0;
    double spawnerKeys = 0;
};

// A new player, offline, chooses Wei and leaves the game on its battle screen.
void chooseDynasty(const Options& options) {
    Playtest game(options);
    for (const char* line : {"wait 1000", "tap 270 468", "wait 300", "press この国に決定", "wait 500"}) {
        if (const Json answer = game.execute(line); !answer.value("ok", false))
            throw std::runtime_error(fmt::format("a new game did not take {}: {}", line, encodeJson(answer)));
    }
    game.exit();
}

// Whose battle screen the server meets.
enum class Player { New, Late };

// A game started against the server, played at the pace of the real game for `Duration`, from its first
// frame: a new player's, with the tutorial left out, or a late game.
Answered playAgainst(const std::string& url, Player player) {
    const testing::Sandbox sandbox;
    Options options{.dataDir = sandbox.folders().documents, .seed = 1, .clock = StartTime};
    options.config.SkipTutorial = true;
    if (player == Player::Late)
        saveLateGame(sandbox.folders().documents, StartTime);
    else
        chooseDynasty(options);
    options.config.server = url;
    Playtest game(options);
    Desktop& desktop = game.desktop();
    Samples gameThreadTimes;
    Samples wholeFrames;
    Answered answered;
    const auto frameTime = std::chrono::duration<double, std::milli>(FrameTime);
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 1; frame * FrameTime <= Duration; ++frame) {
        const Stopwatch wall;
        const Stopwatch gameThread(CLOCK_THREAD_CPUTIME_ID);
        game.app().advance(FrameTime);
        desktop.canvas.drawFrame(desktop.window.pixelSize(),
                                 [&](Canvas& canvas) { game.app().draw(canvas); });
        glFinish();
        gameThreadTimes.add(gameThread.elapsed());
        wholeFrames.add(wall.elapsed());
        answered.mostResident = std::max(answered.mostResident, residentMegabytes());
        std::this_thread::sleep_until(
            start + std::chrono::duration_cast<std::chrono::nanoseconds>(frameTime * frame));
    }
    answered.longestGameThread = gameThreadTimes.most();
    answered.gameThread99 = gameThreadTimes.percentile(99);
    answered.longestWholeFrame = wholeFrames.most();
    const UnknownFields& kept = game.app().context().fighter.bonusSetting.unknown;
    answered.spawnerKeys = kept ? static_cast<double>(kept->size()) : 0;
    game.exit();
    return answered;
}

// Each game in a process of its own, forked while this one has no thread, so that none is measured with the
// memory that an earlier one left.
Answered playApart(const std::string& url, Player player) {
    int ends[2];
    if (pipe(ends) != 0)
        throw std::runtime_error("cannot make a pipe");
    // What is printed so far would be printed again by the child.
    std::fflush(stdout);
    std::cout.flush();
    const pid_t id = fork();
    if (id == 0) {
        close(ends[0]);
        const Answered answered = playAgainst(url, player);
        const bool isSent =
            write(ends[1], &answered, sizeof answered) == static_cast<ssize_t>(sizeof answered);
        _exit(isSent ? EXIT_SUCCESS : EXIT_FAILURE);
    }
    close(ends[1]);
    Answered answered;
    const ssize_t count = id < 0 ? -1 : read(ends[0], &answered, sizeof answered);
    close(ends[0]);
    int status = 0;
    if (id > 0)
        waitpid(id, &status, 0);
    if (count != static_cast<ssize_t>(sizeof answered) || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("a game against the server did not finish");
    return answered;
}

} // namespace

// The goals are for a new player's battle screen. A late game's own memory is some 70 MB more, so its figures
// are given beside them, to show what the replies add to it.
void benchHostileServer(Scorecard& card) {
    // Both are forked before anything starts a thread.
    const ServerProcess hostile(true);
    const ServerProcess quiet(false);
    const Answered worst = playApart(hostile.url(), Player::New);
    card.note("spawner periods taken from the ad configuration", worst.spawnerKeys, "");
    card.atMost("the game thread's longest frame", worst.longestGameThread, LongestFrame, "ms");
    card.note("the game thread's frame, 99th percentile", worst.gameThread99, "ms");
    card.note("whole frame, most", worst.longestWholeFrame, "ms");
    card.atMost("resident memory, most", worst.mostResident, MostResident, "MB");
    const Answered calm = playApart(quiet.url(), Player::New);
    card.note("the same with a server that sends little, longest frame", calm.longestGameThread, "ms");
    card.note("the same, resident memory, most", calm.mostResident, "MB");

    const Answered late = playApart(hostile.url(), Player::Late);
    card.atMost("a late game, the game thread's longest frame", late.longestGameThread, LongestFrame, "ms");
    card.note("a late game, resident memory, most", late.mostResident, "MB");
    const Answered lateCalm = playApart(quiet.url(), Player::Late);
    card.note("a late game with a server that sends little, resident memory", lateCalm.mostResident, "MB");
}

} // namespace morvane
