#pragma once

#include "app/app.hpp"
#include "platform/core/wall_clock.hpp"
#include "platform/core/worker.hpp"
#include "platform/desktop/curl_client.hpp"
#include "platform/desktop/desktop.hpp"
#include "platform/desktop/desktop_credentials.hpp"
#include "platform/desktop/forked_workers.hpp"
#include "playtest/outbox.hpp"

namespace morvane {

class Arguments;

// The game, from its real start-up, on a virtual clock and with nothing on screen, played by commands.
// Destroying it without `exit` is like killing the game.
class Playtest {
public:
    // Starts the game. Throws where the game itself would refuse to start.
    explicit Playtest(const Options& options);

    // Answers {"ok": true, ...} or {"ok": false, "error": "..."}.
    Json execute(std::string_view line);
    // Delivers the exit event.
    void exit();

    App& app() { return app_; }
    Desktop& desktop() { return desktop_; }
    UnixTime now() const { return wallClock_.now(); }
    void run(Milliseconds duration) { clock_.run(duration); }
    void tapAt(Point point);
    void draw() { desktop_.draw(app_); }

private:
    Json wait(Arguments& arguments);
    Json tap(Arguments& arguments);
    template <TouchPhase phase>
    Json finger(Arguments& arguments);
    Json press(Arguments& arguments);
    Json type(Arguments& arguments);
    Json look(Arguments& arguments);
    Json shot(Arguments& arguments);
    Json suspend(Arguments& arguments);
    Json resume(Arguments& arguments);
    Json openUrl(Arguments& arguments);
    Json outbox(Arguments& arguments);
    Json stats(Arguments& arguments);

    Input& input();

    Desktop desktop_;
    GameClock clock_;
    VirtualWallClock wallClock_;
    Outbox outbox_;
    // Replies and page layouts are waited for, so they take no game time, unless a server keeps silent this
    // long.
    CurlClient http_{std::chrono::seconds(10)};
    ForkedWorkers workers_{true};
    Worker worker_{true};
    // Kept inside the data folder, so that a run leaves nothing behind elsewhere.
    FileCredentials credentials_{desktop_.files.pathOf("."), desktop_.files.pathOf("credentials")};
    App app_;
    Handle sounds_;
    // As the game's own loop does between frames.
    Handle handingPictures_;
    bool isSuspended_ = false;
};

} // namespace morvane
