// The real game on its battle screen, played as its main loop plays it, while a server on loopback sends,
// within the game's limits, floods of the replies and pictures that it takes: the worst reply of each kind,
// pictures whose bulk is compressed text, pages whose pictures come slowly, every ad placement with a page of
// pictures at the pixel budget, and a chain of popups. Each flood meets a new player and a late game, and
// each game is measured beside the same game with a quiet server. A frame is the wall time between the starts
// of two frames, whatever the game's thread did meanwhile, waiting included. After the flood, a page of the
// game's own is opened, and timed until its pictures are drawn.
//
// The servers and the games are processes of their own, so that no game counts a server's memory or what an
// earlier game left, and a game that hangs or outgrows the machine is stopped and counted as a miss.

#include "benchmarks.hpp"

#include "autoplay/late_game.hpp"
#include "game/desktop_game.hpp"
#include "models/fighter.hpp"
#include "online/server.hpp"
#include "playtest/playtest.hpp"
#include "support/sandbox.hpp"
#include "views/tab/tab_layout.hpp"

#include <SDL_image.h>
#include <fmt/core.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <zlib.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace morvane {

namespace {

using Clock = std::chrono::steady_clock;
using Duration = std::chrono::duration<double, std::milli>;

constexpr std::size_t ReplyLimit = std::size_t{4} << 20U;
// The most elements that a popup may have, and the most pixels that its pictures may have together.
constexpr int PopupElements = 256;
constexpr int BudgetWidth = 2048;
constexpr int BudgetHeight = 4096;
constexpr int PictureSide = 512;
constexpr int DrawingShapes = 30;
// The most ad placements that the configuration may name, and the most popups that may follow one another.
constexpr int Placements = 32;
constexpr int ChainedPopups = 16;
// Each text chunk inflates to this; the chunks together fill a reply.
constexpr std::size_t ChunkText = 7'000'000;
// A slow picture comes in this many pieces, one in each period.
constexpr int SlowPages = 8;
constexpr int SlowPicturesOnPage = 4;
constexpr int SlowPictureSide = 1024;
constexpr int SlowPieces = 60;
constexpr auto SlowPeriod = std::chrono::milliseconds(50);

constexpr Milliseconds FloodTime = 5000;
// How long the page opened after the flood may take to show its pictures before the game is given up.
constexpr Milliseconds TabPatience = 2000;
// A game whose start or whose frame takes longer, or that holds more, is stopped.
constexpr Milliseconds StartPatience = 20'000;
constexpr Milliseconds HungFrame = 5000;
constexpr double MemoryCeiling = 2500;
constexpr Tab OwnPage = Tab::Characters;

constexpr double LongestFrame = 100;
constexpr double MoreResident = 100;
constexpr double TabShown = 1000;

// Megabytes of memory that the process holds resident now; none once it has ended.
double residentMegabytes(pid_t process) {
    std::ifstream status(fmt::format("/proc/{}/status", process));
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
    if (save(surface.get(), into) != 0)
        throw std::runtime_error(fmt::format("a picture of {} x {} does not fit in a reply", width, height));
    file.resize(static_cast<std::size_t>(SDL_RWtell(into)));
    SDL_RWclose(into);
    return file;
}

std::string budgetPicture() {
    return encodePicture(BudgetWidth, BudgetHeight, false,
                         [](SDL_Surface* s, SDL_RWops* into) { return IMG_SavePNG_RW(s, into, 0); });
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

std::string deflated(std::string_view data) {
    uLongf size = compressBound(data.size());
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
              data.size(), Z_BEST_COMPRESSION);
    packed.resize(size);
    return packed;
}

void appendChunk(std::string& file, std::string_view type, std::string_view data) {
    const auto appendNumber = [&](std::uint32_t number) {
        for (int shift = 24; shift >= 0; shift -= 8)
            file += static_cast<char>(number >> static_cast<unsigned>(shift));
    };
    appendNumber(static_cast<std::uint32_t>(data.size()));
    const std::size_t start = file.size();
    file.append(type).append(data);
    appendNumber(static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(file.data() + start),
                                                  static_cast<uInt>(file.size() - start))));
}

enum class TextChunk { Compressed, International };

// A PNG of one pixel, as its header says, whose bulk is compressed text that inflates a thousandfold.
std::string textChunkPicture(TextChunk kind) {
    using namespace std::string_literals;
    std::string file = "\x89PNG\r\n\x1A\n";
    // 1 x 1, 8 bits of each of red, green, blue and alpha.
    appendChunk(file, "IHDR", "\0\0\0\1\0\0\0\1\x08\x06\0\0\0"s);
    const std::string text = deflated(std::string(ChunkText, 'x'));
    // A keyword and the compression, and for the international kind an empty language and translation.
    const std::string data = (kind == TextChunk::Compressed ? "Comment\0\0"s : "Comment\0\1\0\0\0"s) + text;
    const std::string_view type = kind == TextChunk::Compressed ? "zTXt" : "iTXt";
    const std::string pixels = deflated("\0\xFF\xFF\xFF\xFF"s);
    while (file.size() + data.size() + pixels.size() + 64 < ReplyLimit)
        appendChunk(file, type, data);
    appendChunk(file, "IDAT", pixels);
    appendChunk(file, "IEND", "");
    return file;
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

// A configuration whose placements are these pages, served by a web network, each with a view that loads
// ahead unseen.
std::string adPages(const std::vector<std::string>& pages) {
    Json ads = Json::array();
    for (std::size_t i = 0; i < pages.size(); ++i)
        ads.push_back({{"type", fmt::format("placement{}", i)}, {"service", "nend"}, {"url", pages[i]}});
    return encodeJson({{"ads", ads}});
}

std::string pageOf(const std::vector<std::string>& pictures) {
    std::string page = "<html><body>";
    for (const std::string& picture : pictures)
        page += fmt::format("<img src='{}'>", picture);
    return page + "</body></html>";
}

// A popup of these pictures, and with a page, if one is given, which it shows over the whole screen.
std::string popupOf(const std::vector<std::string>& pictures, const std::string& page = "") {
    Json elements = Json::array();
    for (std::size_t i = 0; i < pictures.size(); ++i)
        elements.push_back({{"type", "image"}, {"x", 10 * i}, {"y", 10 * i}, {"normalImage", pictures[i]}});
    if (!page.empty())
        elements.push_back({{"type", "web"}, {"url", page}});
    return encodeJson(elements);
}

std::string greetingWith(const std::string& popup) {
    return encodeJson({{"data", {{"uid", 1}, {"token", "t"}}}, {"remote_popup", popup}});
}

std::string smallPicture() {
    return encodePicture(PictureSide / 8, PictureSide / 8, false,
                         [](SDL_Surface* s, SDL_RWops* into) { return IMG_SavePNG_RW(s, into, 0); });
}

// The most pictures a popup may ask for, each of them sound, so that the popup goes on until the folder of
// the popups' pictures has no room left.
std::string manyPictures(const testing::Server& server) {
    Json elements = Json::array();
    for (int i = 1; i < PopupElements; ++i) {
        elements.push_back({{"type", "image"},
                            {"x", i % 16 * 40},
                            {"y", i / 16 * 70},
                            {"normalImage", server.url(fmt::format("/pictures/normal{}.png", i))},
                            {"pushedImage", server.url(fmt::format("/pictures/pushed{}.png", i))}});
    }
    return encodeJson(elements);
}

// What the server sends.
enum class Flood { Quiet, Replies, TextChunks, SlowPictures, Placements, Popups };

constexpr std::array<std::pair<Flood, const char*>, 5> Floods{{{Flood::Replies, "worst replies"},
                                                               {Flood::TextChunks, "text-chunk PNGs"},
                                                               {Flood::SlowPictures, "slow pictures"},
                                                               {Flood::Placements, "32 ad pages"},
                                                               {Flood::Popups, "16 popups"}}};

// Sends each picture of a page a piece at a time.
class SlowServer {
public:
    SlowServer()
        : picture_(encodePicture(SlowPictureSide, SlowPictureSide, false,
                                 [](auto* s, auto* into) { return IMG_SavePNG_RW(s, into, 0); })) {
        server_.new_task_queue = [] { return new httplib::ThreadPool(SlowPages * SlowPicturesOnPage + 8); };
        server_.Get(R"(/slow/.*)", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(picture_.size(), "image/png",
                                          [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                              std::this_thread::sleep_for(SlowPeriod);
                                              const std::size_t piece = picture_.size() / SlowPieces + 1;
                                              return sink.write(picture_.data() + offset,
                                                                std::min(piece, picture_.size() - offset));
                                          });
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    SlowServer(const SlowServer&) = delete;
    SlowServer& operator=(const SlowServer&) = delete;
    ~SlowServer() {
        server_.stop();
        thread_.join();
    }

    std::string url(const std::string& path) const {
        return fmt::format("http://127.0.0.1:{}{}", port_, path);
    }

private:
    std::string picture_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

void serveReplies(testing::Server& server) {
    server.answer("ads/init.php", adConfiguration(server.url("/popups/many")));
    server.answer("user/init.php", greetingWith(server.url("/popups/budget")));
    server.answer("user/register.php", greetingWith(server.url("/popups/budget")));
    server.answer("/popups/many", manyPictures(server));
    // The drawing is on the popup's page, where a picture that proves damaged costs the popup nothing.
    server.answer("/popups/budget",
                  popupOf({server.url("/pictures/budget.jpg")}, server.url("/pages/drawing.html")));
    server.answer("/pages/drawing.html", pageOf({server.url("/pictures/drawing.jpg")}));
    server.answer("/pictures/drawing.jpg", disguisedDrawing());
    server.answer("/pictures/budget.jpg",
                  encodePicture(BudgetWidth, BudgetHeight, false, [](SDL_Surface* s, SDL_RWops* into) {
                      return IMG_SaveJPG_RW(s, into, 0, 90);
                  }));
    const std::string picture =
        encodePicture(PictureSide, PictureSide, true,
                      [](SDL_Surface* s, SDL_RWops* into) { return IMG_SavePNG_RW(s, into, 0); });
    for (int i = 1; i < PopupElements; ++i) {
        server.answer(fmt::format("/pictures/normal{}.png", i), picture);
        server.answer(fmt::format("/pictures/pushed{}.png", i), picture);
    }
}

// Hidden ad pages, and a popup whose pictures and page are in sight, each picture of them a different file of
// text chunks.
void serveTextChunks(testing::Server& server) {
    const std::array<std::string, 2> pictures{textChunkPicture(TextChunk::Compressed),
                                              textChunkPicture(TextChunk::International)};
    constexpr int Pages = 4;
    std::vector<std::string> pages;
    for (int i = 0; i < Pages; ++i) {
        const std::string picture = fmt::format("/text/page{}.png", i);
        server.answer(picture, pictures[i % 2]);
        pages.push_back(server.url(fmt::format("/text/page{}.html", i)));
        server.answer(fmt::format("/text/page{}.html", i), pageOf({server.url(picture)}));
    }
    server.answer("ads/init.php", adPages(pages));
    for (int i = 0; i < 2; ++i) {
        server.answer(fmt::format("/text/popup{}.png", i), pictures[i]);
        server.answer(fmt::format("/text/shown{}.png", i), pictures[i]);
    }
    server.answer("/text/shown.html",
                  pageOf({server.url("/text/shown0.png"), server.url("/text/shown1.png")}));
    server.answer("/popups/text", popupOf({server.url("/text/popup0.png"), server.url("/text/popup1.png")},
                                          server.url("/text/shown.html")));
    server.answer("user/init.php", greetingWith(server.url("/popups/text")));
    server.answer("user/register.php", greetingWith(server.url("/popups/text")));
}

// Hidden ad pages, and a popup whose page is in sight, all of whose pictures come slowly.
void serveSlowPictures(testing::Server& server, const SlowServer& slow) {
    const auto pageOfSlowPictures = [&](std::string_view name) {
        std::vector<std::string> pictures;
        pictures.reserve(SlowPicturesOnPage);
        for (int i = 0; i < SlowPicturesOnPage; ++i)
            pictures.push_back(slow.url(fmt::format("/slow/{}-{}.png", name, i)));
        server.answer(fmt::format("/slow/{}.html", name), pageOf(pictures));
        return server.url(fmt::format("/slow/{}.html", name));
    };
    std::vector<std::string> pages;
    pages.reserve(SlowPages);
    for (int page = 0; page < SlowPages; ++page)
        pages.push_back(pageOfSlowPictures(fmt::format("page{}", page)));
    server.answer("ads/init.php", adPages(pages));
    server.answer("/slow/mark.png", smallPicture());
    server.answer("/popups/slow", popupOf({server.url("/slow/mark.png")}, pageOfSlowPictures("shown")));
    server.answer("user/init.php", greetingWith(server.url("/popups/slow")));
    server.answer("user/register.php", greetingWith(server.url("/popups/slow")));
}

void servePlacements(testing::Server& server) {
    const std::string picture = budgetPicture();
    std::vector<std::string> pages;
    for (int i = 0; i < Placements; ++i) {
        server.answer(fmt::format("/budget/page{}.png", i), picture);
        server.answer(fmt::format("/budget/page{}.html", i),
                      pageOf({server.url(fmt::format("/budget/page{}.png", i))}));
        pages.push_back(server.url(fmt::format("/budget/page{}.html", i)));
    }
    server.answer("ads/init.php", adPages(pages));
}

// Each popup posts, once its picture is in, to a URL whose reply names the next.
void servePopups(testing::Server& server) {
    const std::string picture = budgetPicture();
    for (int i = 0; i < ChainedPopups; ++i) {
        const std::string next = server.url(fmt::format("/chain/next{}", i));
        Json elements = Json::parse(popupOf({server.url(fmt::format("/chain/picture{}.png", i))}));
        elements.push_back({{"type", "url"}, {"url", next}});
        server.answer(fmt::format("/chain/popup{}", i), encodeJson(elements));
        server.answer(fmt::format("/chain/picture{}.png", i), picture);
        server.answer(fmt::format("/chain/next{}", i),
                      encodeJson({{"remote_popup", server.url(fmt::format("/chain/popup{}", i + 1))}}));
    }
    server.answer("user/init.php", greetingWith(server.url("/chain/popup0")));
    server.answer("user/register.php", greetingWith(server.url("/chain/popup0")));
}

void serve(testing::Server& server, const SlowServer* slow, Flood flood) {
    server.answer("notification/init.php", "{}");
    server.answer("ads/init.php", R"({"ads": []})");
    server.answer("user/init.php", R"({"data": {"uid": 1, "token": "t"}})");
    server.answer("user/register.php", R"({"data": {"uid": 1, "token": "t"}})");
    switch (flood) {
    case Flood::Quiet:
        return;
    case Flood::Replies:
        return serveReplies(server);
    case Flood::TextChunks:
        return serveTextChunks(server);
    case Flood::SlowPictures:
        return serveSlowPictures(server, *slow);
    case Flood::Placements:
        return servePlacements(server);
    case Flood::Popups:
        return servePopups(server);
    }
}

// A server, in a process forked before the benchmark starts any thread. It makes its replies while the
// others make theirs, and runs until this is destroyed.
class ServerProcess {
public:
    explicit ServerProcess(Flood flood) {
        int ends[2];
        if (pipe(ends) != 0)
            throw std::runtime_error("cannot make a pipe");
        std::fflush(stdout);
        id_ = fork();
        if (id_ == 0) {
            close(ends[0]);
            testing::Server server;
            const auto slow = flood == Flood::SlowPictures ? std::make_unique<SlowServer>() : nullptr;
            serve(server, slow.get(), flood);
            const std::string url = server.url() + "\n";
            if (write(ends[1], url.data(), url.size()) != static_cast<ssize_t>(url.size()))
                _exit(EXIT_FAILURE);
            for (;;)
                pause();
        }
        close(ends[1]);
        if (id_ < 0)
            throw std::runtime_error("the server did not start");
        from_ = ends[0];
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    ~ServerProcess() {
        close(from_);
        kill(id_, SIGKILL);
        waitpid(id_, nullptr, 0);
    }

    // Once the server is ready.
    const std::string& url() {
        if (!url_.empty())
            return url_;
        std::array<char, 256> line{};
        const ssize_t count = read(from_, line.data(), line.size());
        if (count <= 1)
            throw std::runtime_error("the server did not start");
        url_.assign(line.data(), static_cast<std::size_t>(count) - 1);
        return url_;
    }

private:
    pid_t id_ = -1;
    int from_ = -1;
    std::string url_;
};

// Whose battle screen the server meets.
enum class Player { New, Late };

// What a game tells the benchmark at the start of each of its frames, and once at its end.
struct Beat {
    Milliseconds sinceLastFrame = 0;
    bool isLast = false;
    // Of the last.
    Milliseconds tabShown = -1;
    std::size_t ownWaiting = 0;
    std::size_t spawnerKeys = 0;
};

// Runs `work` in a process of its own and waits for it.
void runApart(const std::function<void()>& work, std::string_view what) {
    std::fflush(stdout);
    const pid_t id = fork();
    if (id == 0) {
        try {
            work();
        } catch (const std::exception& error) {
            std::cerr << error.what() << '\n';
            _exit(EXIT_FAILURE);
        }
        _exit(EXIT_SUCCESS);
    }
    int status = 0;
    if (id < 0 || waitpid(id, &status, 0) != id || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(fmt::format("{} failed", what));
}

// A new player, offline, chooses Wei, takes the day's login bonus, hears out the ruler's greeting, and leaves
// the game on its battle screen.
void chooseDynasty(const std::filesystem::path& dataDir) {
    Options options{.dataDir = dataDir, .seed = 1, .clock = SystemWallClock().now()};
    options.config.SkipTutorial = true;
    Playtest game(options);
    for (const char* line :
         {"wait 1000", "tap 270 468", "wait 300", "press この国に決定", "wait 500", "tap 320 560", "wait 500",
          "press 閉じる", "wait 500", "press 閉じる", "wait 500", "tap 320 560", "wait 500", "tap 320 560",
          "wait 500", "tap 320 560", "wait 500"}) {
        if (const Json answer = game.execute(line); !answer.value("ok", false))
            throw std::runtime_error(fmt::format("a new game did not take {}: {}", line, encodeJson(answer)));
    }
    game.exit();
}

void send(int to, const Beat& beat) {
    if (write(to, &beat, sizeof beat) != static_cast<ssize_t>(sizeof beat))
        _exit(EXIT_FAILURE);
}

// How many of the game's own pictures the last frame passed over, their pixels still on their way.
std::size_t ownWaiting(DesktopGame& game) {
    const Textures& own = game.app.display().textures();
    return std::ranges::count_if(game.desktop.canvas.waitingPassedOver(),
                                 [&](const Texture* texture) { return own.holds(texture); });
}

// The game against the server, played pass by pass as its main loop plays it, for the flood and then until
// the page opened after it shows its pictures. It never returns.
[[noreturn]] void playAgainst(const std::filesystem::path& dataDir, const std::string& url, int to) {
    // As the game's start-up does, in a process that has no thread yet.
    prepareProcess();
    auto options = parseOptions(Program::Game, {"--data-dir", dataDir.string(), "--server", url});
    options->config.SkipTutorial = true;
    DesktopGame game({.options = *options, .isOffscreen = true});
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    std::optional<Clock::time_point> tapped;
    Beat beat;
    for (;;) {
        const Clock::time_point now = Clock::now();
        beat.sinceLastFrame = Duration(now - std::exchange(last, now)).count();
        send(to, beat);
        if (!tapped && Duration(now - start).count() >= FloodTime) {
            tapped = now;
            game.app.input().touch(0, TouchPhase::Began, indexTabCenter(OwnPage));
            game.app.input().touch(0, TouchPhase::Ended, indexTabCenter(OwnPage));
        }
        if (!game.pass())
            throw std::runtime_error("the game ended by itself");
        if (tapped) {
            const Milliseconds waited = Duration(Clock::now() - *tapped).count();
            const bool isShown = ownWaiting(game) == 0;
            if (isShown || waited > TabPatience) {
                beat.tabShown = isShown ? waited : -1;
                break;
            }
        }
    }
    beat.isLast = true;
    beat.ownWaiting = ownWaiting(game);
    const UnknownFields& kept = game.app.context().fighter.bonusSetting.unknown;
    beat.spawnerKeys = kept ? kept->size() : 0;
    send(to, beat);
    // Its end is no part of the measure.
    _exit(EXIT_SUCCESS);
}

// What one game made of the server's answers.
struct Answered {
    Milliseconds longestFrame = 0;
    double mostResident = 0;
    Milliseconds tabShown = -1;
    std::size_t ownWaiting = 0;
    std::size_t spawnerKeys = 0;
    // Why it was stopped before its end, if it was.
    std::string stopped;
};

// Listens to the game's beats, samples its memory, and stops it once it hangs or outgrows the ceiling.
Answered watchGame(pid_t id, int from) {
    Answered answered;
    const Clock::time_point start = Clock::now();
    Clock::time_point lastHeard = start;
    bool isStarted = false;
    std::string heard;
    for (;;) {
        pollfd beats{.fd = from, .events = POLLIN, .revents = 0};
        poll(&beats, 1, 10);
        const Clock::time_point now = Clock::now();
        if ((beats.revents & (POLLIN | POLLHUP)) != 0) {
            std::array<char, 4096> bytes{};
            const ssize_t count = read(from, bytes.data(), bytes.size());
            if (count <= 0) {
                answered.stopped = "the game ended early";
                break;
            }
            heard.append(bytes.data(), static_cast<std::size_t>(count));
        }
        bool isLast = false;
        for (; heard.size() >= sizeof(Beat); heard.erase(0, sizeof(Beat))) {
            Beat beat;
            std::memcpy(&beat, heard.data(), sizeof beat);
            answered.longestFrame = std::max(answered.longestFrame, isStarted ? beat.sinceLastFrame : 0);
            isStarted = true;
            lastHeard = now;
            if (beat.isLast) {
                isLast = true;
                answered.tabShown = beat.tabShown;
                answered.ownWaiting = beat.ownWaiting;
                answered.spawnerKeys = beat.spawnerKeys;
            }
        }
        answered.mostResident = std::max(answered.mostResident, residentMegabytes(id));
        if (isLast)
            break;
        const Milliseconds silence = Duration(now - lastHeard).count();
        if (isStarted && silence > HungFrame)
            answered.stopped = fmt::format("a frame lasted more than {} s", HungFrame / 1000);
        else if (!isStarted && silence > StartPatience)
            answered.stopped = fmt::format("no first frame in {} s", StartPatience / 1000);
        else if (answered.mostResident > MemoryCeiling)
            answered.stopped = fmt::format("it held more than {} MB", MemoryCeiling);
        if (!answered.stopped.empty()) {
            if (isStarted)
                answered.longestFrame = std::max(answered.longestFrame, silence);
            break;
        }
    }
    kill(id, SIGKILL);
    waitpid(id, nullptr, 0);
    return answered;
}

// A game started against the server on that player's save, in a process of its own forked while this one
// has no thread.
Answered playApart(const std::string& url, Player player) {
    const testing::Sandbox sandbox;
    const std::filesystem::path dataDir = sandbox.folders().documents;
    if (player == Player::Late)
        runApart([&] { saveLateGame(dataDir, SystemWallClock().now()); }, "saving a late game");
    else
        runApart([&] { chooseDynasty(dataDir); }, "choosing a dynasty");
    int ends[2];
    if (pipe(ends) != 0)
        throw std::runtime_error("cannot make a pipe");
    std::fflush(stdout);
    const pid_t id = fork();
    if (id == 0) {
        close(ends[0]);
        try {
            playAgainst(dataDir, url, ends[1]);
        } catch (const std::exception& error) {
            std::cerr << error.what() << '\n';
            _exit(EXIT_FAILURE);
        }
    }
    close(ends[1]);
    if (id < 0)
        throw std::runtime_error("cannot start a game");
    Answered answered = watchGame(id, ends[0]);
    close(ends[0]);
    return answered;
}

void judge(Scorecard& card, std::string_view name, const Answered& answered, const Answered& quiet) {
    card.atMost(fmt::format("{}: longest wall frame", name), answered.longestFrame, LongestFrame, "ms");
    card.atMost(fmt::format("{}: RSS over the quiet run's", name), answered.mostResident - quiet.mostResident,
                MoreResident, "MB");
    if (!answered.stopped.empty())
        card.missed(fmt::format("{}: own page drawn in", name), "stopped: " + answered.stopped);
    else if (answered.tabShown < 0)
        card.missed(
            fmt::format("{}: own page drawn in", name),
            fmt::format("{} own pictures still waiting after {} s", answered.ownWaiting, TabPatience / 1000));
    else
        card.atMost(fmt::format("{}: own page drawn in", name), answered.tabShown, TabShown, "ms");
}

} // namespace

void benchHostileServer(Scorecard& card) {
    // All of them are forked before anything starts a thread, and make their replies at once.
    std::map<Flood, std::unique_ptr<ServerProcess>> servers;
    servers[Flood::Quiet] = std::make_unique<ServerProcess>(Flood::Quiet);
    for (const auto& [flood, name] : Floods)
        servers[flood] = std::make_unique<ServerProcess>(flood);

    for (const auto& [player, who] : {std::pair{Player::New, "new"}, std::pair{Player::Late, "late"}}) {
        const Answered quiet = playApart(servers[Flood::Quiet]->url(), player);
        if (!quiet.stopped.empty() || quiet.tabShown < 0)
            throw std::runtime_error(fmt::format(
                "the {} game with a quiet server did not play: {}", who,
                quiet.stopped.empty() ? fmt::format("{} own pictures still waiting", quiet.ownWaiting)
                                      : quiet.stopped));
        card.note(fmt::format("{}, quiet server: longest wall frame", who), quiet.longestFrame, "ms");
        card.note(fmt::format("{}, quiet server: RSS, most", who), quiet.mostResident, "MB");
        card.note(fmt::format("{}, quiet server: own page drawn in", who), quiet.tabShown, "ms");
        for (const auto& [flood, name] : Floods) {
            const Answered answered = playApart(servers[flood]->url(), player);
            if (flood == Flood::Replies)
                card.note(fmt::format("{}, {}: spawner periods kept", who, name),
                          static_cast<double>(answered.spawnerKeys), "");
            judge(card, fmt::format("{}, {}", who, name), answered, quiet);
        }
    }
}

} // namespace morvane
