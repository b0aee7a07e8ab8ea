// What a frame of the real game costs when it is at its busiest. Frames follow each other without a pause,
// and each is waited for until its last pixel is drawn.

#include "benchmarks.hpp"

#include "autoplay/late_game.hpp"
#include "models/fighter.hpp"
#include "playtest/playtest.hpp"
#include "support/sandbox.hpp"
#include "views/tab/tab_layout.hpp"

#include <GLES3/gl3.h>

#include <chrono>
#include <thread>

namespace morvane {

namespace {

constexpr UnixTime StartTime = 1717243200;
constexpr int FramesPerSecond = 60;
constexpr int FramesPerTap = 3;
constexpr int SaveCount = 50;
constexpr Point Target{CENTER_X, 400};
constexpr double MostOverPercentile = 4;

Options prepareLateGame(const testing::Sandbox& sandbox) {
    saveLateGame(sandbox.folders().documents, StartTime);
    return {.dataDir = sandbox.folders().documents, .seed = 1, .clock = StartTime};
}

// What is measured of each frame of a run.
struct Frames {
    Samples ownWork;
    Samples wholeFrame;
    Samples processorTime;
    Samples drawCalls;
};

// A late game with one page open, whose frames are measured. The page is opened a second after the game
// starts, and play is measured from a second after that. With `isStartDrawn`, the frames of those first two
// seconds are drawn and measured too, apart from the rest.
class MeasuredGame {
public:
    explicit MeasuredGame(Tab page, bool isStartDrawn = false) {
        playInRealTime(1000, isStartDrawn);
        game.tapAt(indexTabCenter(page));
        playInRealTime(1000, isStartDrawn);
        game.draw();
    }

    // `act` is the player's share of each frame, by its number.
    void play(int seconds, const std::function<void(int frame)>& act) {
        for (int frame = 0; frame < seconds * FramesPerSecond; ++frame)
            measureFrame([&] { act(frame); }, play_);
    }

    void report(Scorecard& card) const {
        card.atMost("own work in a frame, median", play_.ownWork.median(), 1, "ms");
        card.atMost("own work in a frame, 99th percentile", play_.ownWork.percentile(99), 4, "ms");
        card.note("own work in a frame, most", play_.ownWork.most(), "ms");
        // The worst frame is the stutter that a player sees. Set against the frames around it, it is judged
        // alike on a slow machine and on a fast one.
        card.atMost("own work, the most over the 99th percentile",
                    play_.ownWork.most() / play_.ownWork.percentile(99), MostOverPercentile, "");
        card.note("draw calls, median", play_.drawCalls.median(), "");
        card.atMost("draw calls, most", play_.drawCalls.most(), 100, "");
        card.note("whole frame, median", play_.wholeFrame.median(), "ms");
        card.atMost("whole frame, 99th percentile", play_.wholeFrame.percentile(99), FrameTime, "ms");
        card.note("whole frame, most", play_.wholeFrame.most(), "ms");
        card.note("whole frame, processor time of all threads, median", play_.processorTime.median(), "ms");
    }

    // The first frames load most of what the screen shows. Their worst has no goal; it is a figure to watch.
    void reportStart(Scorecard& card) const {
        card.note("own work in the first two seconds, most", start_.ownWork.most(), "ms");
    }

    testing::Sandbox sandbox;
    Playtest game{prepareLateGame(sandbox)};
    Fighter& fighter = game.app().context().fighter;

private:
    // At the pace of the real game, so that the pictures asked for meanwhile are decoded and handed to the
    // driver over as many frames as a player would give them. Played as fast as it goes, the game would be
    // seconds ahead of its decoders, and the frames measured would carry loading that play never meets there.
    void playInRealTime(Milliseconds duration, bool isDrawn) {
        const auto frameTime = std::chrono::duration<double, std::milli>(FrameTime);
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 1; frame * FrameTime <= duration; ++frame) {
            if (isDrawn)
                measureFrame([] {}, start_);
            else
                game.run(FrameTime);
            std::this_thread::sleep_until(
                start + std::chrono::duration_cast<std::chrono::nanoseconds>(frameTime * frame));
        }
    }

    void measureFrame(const Callback& act, Frames& frames) {
        Desktop& desktop = game.desktop();
        const Stopwatch wall;
        const Stopwatch allThreads(CLOCK_PROCESS_CPUTIME_ID);
        const Stopwatch gameThread(CLOCK_THREAD_CPUTIME_ID);
        act();
        // The playtest's clock hands the driver decoded pictures as it advances: the frame's one gap, as the
        // main loop has it after presenting.
        game.app().advance(FrameTime);
        // The driver is handed the frame only after this.
        desktop.canvas.drawFrame(desktop.window.pixelSize(), [&](Canvas& canvas) {
            game.app().draw(canvas);
            frames.ownWork.add(gameThread.elapsed());
        });
        glFinish();
        frames.wholeFrame.add(wall.elapsed());
        frames.processorTime.add(allThreads.elapsed());
        frames.drawCalls.add(static_cast<double>(desktop.canvas.drawCalls()));
    }

    Frames start_;
    Frames play_;
};

void keepTechniquesRunning(Fighter& fighter) {
    for (KillerTech& technique : fighter.killerTechs) {
        const int number = static_cast<int>(technique.id);
        if (number >= 2 && number <= 4 && technique.phase != KillerTechPhase::Used)
            fighter.useKillerTech(technique.id, true);
    }
}

} // namespace

void benchFight(Scorecard& card) {
    MeasuredGame fight(Tab::Characters, true);
    const double tapsBefore = fight.fighter.tapCount;
    constexpr int Duration = 30;
    fight.play(Duration, [&](int frame) {
        keepTechniquesRunning(fight.fighter);
        if (frame % FramesPerTap == 0)
            fight.game.tapAt(Target);
    });
    card.note("generals", static_cast<double>(fight.fighter.getUnlockedBushos().size()), "");
    card.note("taps that struck, a second", (fight.fighter.tapCount - tapsBefore) / Duration, "");
    fight.reportStart(card);
    fight.report(card);

    // On a busy machine the wall clock counts the game thread's waits for a core as well.
    Samples saves;
    Samples saveWork;
    for (int i = 0; i < SaveCount; ++i) {
        fight.game.run(FrameTime);
        const Stopwatch stopwatch;
        const Stopwatch gameThread(CLOCK_THREAD_CPUTIME_ID);
        fight.fighter.save();
        saveWork.add(gameThread.elapsed());
        saves.add(stopwatch.elapsed());
    }
    card.note("a save holds the game thread, median", saves.median(), "ms");
    card.atMost("a save holds the game thread, most", saves.most(), 4, "ms");
    card.note("a save, the game thread's processor time, most", saveWork.most(), "ms");
}

void benchTabs(Scorecard& card) {
    MeasuredGame tabs(Tab::Characters);
    for (const Tab page : {Tab::KillerTechs, Tab::Equipments, Tab::Shop, Tab::Jingis}) {
        tabs.play(1, [&](int frame) {
            if (frame == 0)
                tabs.game.tapAt(indexTabCenter(page));
        });
    }
    tabs.report(card);
}

void benchScrolling(Scorecard& card) {
    // From the first row to the last and back.
    constexpr int SecondsOneWay = 5;
    constexpr float Step = LateGameSwords * RowHeight / (SecondsOneWay * FramesPerSecond);
    MeasuredGame list(Tab::Equipments);
    for (const float step : {Step, -Step})
        list.play(SecondsOneWay, [&](int) { list.game.app().input().wheel(rowButtonCenter(1), step); });
    list.report(card);
}

} // namespace morvane
