/*
 * Runs the game off screen and carries out one text command at a time. execute() looks the name up
 * in a table, calls the matching method with the remaining arguments, and turns its answer or its
 * CommandError into JSON. Waiting advances clock_, while touches, typing and lifecycle events go
 * to app_ without any game time passing. isSuspended_ links the commands: while it is set, a wait
 * moves only the wall clock, and input is refused.
 */
#include "playtest/playtest.hpp"

#include "platform/desktop/screenshot.hpp"
#include "platform/display/text.hpp"
#include "playtest/arguments.hpp"
#include "playtest/visible_texts.hpp"

#include <nlohmann/json.hpp>

#include <cmath>

namespace morvane {

namespace {

using enum LifecycleEvent::Type;

constexpr double LongestWait = 1e10;
constexpr double LongestAbsence = 1e10;
constexpr int LastFingerId = 999'999;
// A tap never disturbs a finger that is down.
constexpr int TapId = LastFingerId + 1;

Json nameOrNull(std::string_view name) {
    return name.empty() ? Json() : Json(name);
}

// Widened to double before rounding, so that 0.1f, which is about 0.1000000015 as a double, is
// reported as 0.1.
double toHundredths(float value) {
    return std::round(static_cast<double>(value) * 100) / 100;
}

Json describe(const Text& text) {
    const Rect box = text.contentBounds();
    return {{"text", text.text()},
            {"x", toHundredths(box.center().x)},
            {"y", toHundredths(box.center().y)},
            {"width", toHundredths(box.width())},
            {"height", toHundredths(box.height())}};
}

Json describe(const Alert* alert) {
    if (!alert)
        return nullptr;
    return {{"title", alert->title}, {"message", alert->message}, {"buttons", alert->buttons}};
}

} // namespace

Playtest::Playtest(const Options& options)
    : desktop_({.dataDir = options.dataDir,
                .url = options.url,
                .content = {W, H},
                .isOffscreen = true,
                .awaitsPictures = true}),
      wallClock_(clock_, options.clock.value_or(SystemWallClock().now())),
      app_({.clock = clock_,
            .wallClock = wallClock_,
            .files = desktop_.files,
            .graphics = desktop_.graphics,
            .device = desktop_.device,
            .urlOpener = outbox_,
            .reminders = outbox_,
            .analytics = outbox_,
            .http = http_,
            .workers = workers_,
            .worker = worker_,
            .credentials = credentials_},
           options),
      sounds_(app_.audio().onStarted([this](const std::string& name) { outbox_.noteSound(name); })),
      handingPictures_(clock_.everyFrame([this](Milliseconds) { desktop_.graphics.takeDecodedPictures(); })) {
    // Sent last, once sounds and decoded pictures have their handlers, so that those set off by
    // the start are not missed.
    app_.handle({Start});
}

Json Playtest::execute(std::string_view line) {
    using Command = Json (Playtest::*)(Arguments&);
    static constexpr std::pair<std::string_view, Command> Commands[] = {
        {"wait", &Playtest::wait},
        {"tap", &Playtest::tap},
        {"down", &Playtest::finger<TouchPhase::Began>},
        {"move", &Playtest::finger<TouchPhase::Moved>},
        {"up", &Playtest::finger<TouchPhase::Ended>},
        {"press", &Playtest::press},
        {"type", &Playtest::type},
        {"look", &Playtest::look},
        {"shot", &Playtest::shot},
        {"suspend", &Playtest::suspend},
        {"resume", &Playtest::resume},
        {"open-url", &Playtest::openUrl},
        {"outbox", &Playtest::outbox},
        {"stats", &Playtest::stats},
    };

    desktop_.deliverUrls(app_);
    Arguments arguments(line);
    const std::string_view name = arguments.word();
    try {
        const auto* command = std::ranges::find(Commands, name, &std::pair<std::string_view, Command>::first);
        if (command == std::end(Commands))
            throw CommandError("unknown command \"" + std::string(name) + '"');
        // A command with nothing to tell returns null, which the assignment of "ok" turns into an
        // object.
        Json answer = (this->*command->second)(arguments);
        answer["ok"] = true;
        return answer;
    } catch (const CommandError& error) {
        // Only a refused command is answered here; other exceptions pass on to the caller.
        return {{"ok", false}, {"error", error.what()}};
    }
}

void Playtest::exit() {
    app_.handle({Exit});
}

Json Playtest::wait(Arguments& arguments) {
    const Milliseconds duration = arguments.number(0, LongestWait);
    arguments.finish();
    // The game's timers stand still during a suspension. The skip is in whole seconds, so a wait
    // of 1500 ms moves the wall clock by 2 s.
    if (isSuspended_)
        wallClock_.skip(std::llround(duration / 1000));
    else
        clock_.run(duration);
    return {};
}

Json Playtest::tap(Arguments& arguments) {
    const Point point = arguments.point();
    arguments.finish();
    tapAt(point);
    return {};
}

template <TouchPhase phase>
Json Playtest::finger(Arguments& arguments) {
    // A fraction is cut off, so 1.9 means finger 1. The upper bound keeps the id below TapId.
    const auto id = static_cast<int>(arguments.number(0, LastFingerId));
    const Point point = arguments.point();
    arguments.finish();
    input().touch(id, phase, point);
    return {};
}

// The text must equal the rest of the line exactly, blanks included. The tap takes the ordinary
// touch path at the text's centre, so whatever the input finds at that point receives it, even if
// that is something else.
Json Playtest::press(Arguments& arguments) {
    const std::string wanted = arguments.text();
    const Text* found = findVisibleText(app_.display(), wanted);
    if (!found)
        throw CommandError("no visible text is \"" + wanted + '"');
    tapAt(found->contentBounds().center());
    return {};
}

Json Playtest::type(Arguments& arguments) {
    input().type(arguments.text());
    return {};
}

Json Playtest::look(Arguments& arguments) {
    arguments.finish();
    Json texts = Json::array();
    for (const Text* text : visibleTexts(app_.display()))
        texts.push_back(describe(*text));
    return {{"scene", nameOrNull(app_.scenes().sceneName())},
            {"overlay", nameOrNull(app_.scenes().overlayName())},
            {"alert", describe(app_.alerts().current())},
            {"texts", std::move(texts)}};
}

Json Playtest::shot(Arguments& arguments) {
    const std::string path = arguments.text();
    // The screenshot is given only a size and a path, so the current state has to be drawn before
    // it is taken.
    draw();
    if (!Screenshot(desktop_.window.pixelSize()).save(path))
        throw CommandError("cannot write " + path);
    return {};
}

Json Playtest::suspend(Arguments& arguments) {
    arguments.finish();
    isSuspended_ = true;
    app_.handle({Suspend});
    return {};
}

Json Playtest::resume(Arguments& arguments) {
    const double seconds = arguments.number(-LongestAbsence, LongestAbsence);
    arguments.finish();
    // The wall clock moves before the event, so the game already sees the whole absence when it
    // handles Resume. Negative seconds are accepted too, and fractions are rounded: 2.5 becomes 3.
    wallClock_.skip(std::llround(seconds));
    isSuspended_ = false;
    app_.handle({Resume});
    return {};
}

Json Playtest::openUrl(Arguments& arguments) {
    app_.handle({OpenUrl, arguments.text()});
    return {};
}

Json Playtest::outbox(Arguments& arguments) {
    arguments.finish();
    // Reading empties the outbox, so the next call lists only what was sent in between.
    return outbox_.take();
}

Json Playtest::stats(Arguments& arguments) {
    arguments.finish();
    std::size_t nodes = 0;
    app_.display().visit([&](Node&) { ++nodes; });
    return {{"nodes", nodes},
            {"timers", clock_.timerCount()},
            {"tweens", app_.display().tweens().count()},
            {"textureBytes", desktop_.graphics.textureBytes()},
            {"drawCalls", desktop_.canvas.drawCalls()},
            {"missing", desktop_.files.missing()}};
}

void Playtest::tapAt(Point point) {
    // Both touches come at the same point with no game time between them.
    input().touch(TapId, TouchPhase::Began, point);
    input().touch(TapId, TouchPhase::Ended, point);
}

Input& Playtest::input() {
    // Touches and typing both pass through here, so tap, down, move, up, press and type all fail
    // with an error during a suspension.
    if (isSuspended_)
        throw CommandError("the game is suspended");
    return app_.input();
}

} // namespace morvane
