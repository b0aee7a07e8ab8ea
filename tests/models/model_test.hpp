#pragma once

#include "libraries/analytics.hpp"
#include "libraries/model_helper.hpp"
#include "libraries/print.hpp"
#include "models/fighter.hpp"
#include "models/saved_files.hpp"
#include "platform/core/random.hpp"
#include "platform/core/worker.hpp"
#include "support/bad_read.hpp"
#include "support/sandbox.hpp"

#include <gmock/gmock.h>

#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <set>

namespace morvane::testing {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Gives the draws it has been loaded with, and after them the highest there is: no critical hit, no tenfold
// drop, no pigeon.
class LoadedDice final : public Random {
public:
    int between(int low, int high) override {
        if (draws.empty())
            return high;
        const int draw = draws.front();
        draws.pop_front();
        EXPECT_TRUE(low <= draw && draw <= high) << draw << " cannot be drawn from " << low << " to " << high;
        return std::clamp(draw, low, high);
    }

    std::deque<int> draws;
};

// A disk on which the writing operations numbered from `firstFailure` to `lastFailure` fail, on which the
// files of the documents named in `unreadable` cannot be read, as if they were forbidden, and on which reads
// of a file may go wrong for a while.
class FlakyFiles final : public Files {
public:
    using Files::Files;

    std::error_code write(std::string_view name, std::string_view text,
                          Folder folder = Folder::Documents) override {
        return fails() ? std::make_error_code(std::errc::io_error) : Files::write(name, text, folder);
    }
    std::error_code remove(std::string_view name, Folder folder = Folder::Documents) override {
        return fails() ? std::make_error_code(std::errc::io_error) : Files::remove(name, folder);
    }
    std::error_code rename(std::string_view from, std::string_view to) override {
        return fails() ? std::make_error_code(std::errc::read_only_file_system) : Files::rename(from, to);
    }

    void failFrom(int first, int last = 1'000'000) {
        operations = 0;
        firstFailure_ = first;
        lastFailure_ = last;
    }
    void mend() { failFrom(0, 0); }

    // The next `times` calls of read(2) on the file `name` of the documents go wrong so.
    void spoilReads(std::string_view name, BadRead how, int times = 1'000'000) {
        const std::lock_guard lock(readsMutex_);
        badReads_.insert_or_assign(pathOf(name), BadReads{how, times});
    }
    void mendReads() {
        const std::lock_guard lock(readsMutex_);
        badReads_.clear();
    }

    std::atomic<int> operations = 0;
    std::set<std::string> unreadable;

protected:
    ssize_t readSome(const std::filesystem::path& path, int descriptor, std::span<char> into) const override {
        if (unreadable.contains(path.filename()) && path.parent_path() == pathOf(".").parent_path()) {
            errno = EACCES;
            return -1;
        }
        {
            const std::lock_guard lock(readsMutex_);
            if (const auto bad = badReads_.find(path); bad != badReads_.end() && bad->second.times > 0) {
                --bad->second.times;
                return readBadly(bad->second.how, descriptor, into);
            }
        }
        return Files::readSome(path, descriptor, into);
    }

private:
    struct BadReads {
        BadRead how;
        int times;
    };

    bool fails() {
        const int number = ++operations;
        return firstFailure_ <= number && number <= lastFailure_;
    }

    std::atomic<int> firstFailure_ = 0;
    std::atomic<int> lastFailure_ = 0;
    mutable std::mutex readsMutex_;
    mutable std::map<std::filesystem::path, BadReads> badReads_;
};

// Each event as "name key=value key=value".
class RecordedAnalytics final : public AnalyticsService {
public:
    void init(const Options&) override {}
    void logEvent(const std::string& name, const Parameters& parameters) override {
        std::string& line = events.emplace_back(name);
        for (const auto& [key, value] : parameters)
            line += " " + key + "=" + value;
    }

    std::vector<std::string> events;
};

// A new game on the shipped data, which can be saved, stopped and started again.
class ModelTest : public ::testing::Test {
protected:
    // A start waits a second at most for a file that cannot be read.
    ModelTest() {
        files.setPatience(std::chrono::seconds(1));
        launch();
    }

    void launch() {
        scope.clear();
        fighter.reset();
        loadsave.reset();
        files.mend();
        modelHelper.emplace(loadsave.emplace(files, print));
        loadsave->finishLastSave(listSavedFiles(*modelHelper));
        fighter.emplace(services());
    }

    void saveAndLaunch() {
        fighter->save();
        launch();
    }

    ModelServices services() { return {clock, wallClock, dice, *modelHelper, analytics, print, worker}; }
    BattleStage& stage() { return *fighter->stage; }
    Enemy& enemy() { return *stage().enemy; }
    Busho& firstBusho() { return fighter->bushos.front(); }
    KillerTech& tech(KillerTechId id) { return fighter->findKillerTechById(id); }

    void jumpToStage(int id) {
        stage().id = id - 1;
        fighter->goToNextStage();
    }

    void fell() { fighter->damageCurrentEnemy(enemy().hp, Motion::None, false); }

    // Leaves the stage boss standing there, past its invulnerable moment.
    void reachBoss() {
        while (!stage().isLastEnemy())
            fell();
        clock.advance(500);
    }

    Equipment wear(EquipmentKey key, Rarity rarity, int level) {
        Equipment piece = Equipment::getFromCatalog(key, rarity, level, ++lastEquipmentId_, dice);
        fighter->obtainEquipment(piece);
        fighter->equip(piece);
        return piece;
    }

    // The events of this type that `source` dispatches from now on.
    template <class E>
    const std::deque<E>& watch(EventDispatcher& source) {
        const auto seen = std::make_shared<std::deque<E>>();
        scope += source.addEventListener<E>([seen](const E& event) { seen->push_back(event); });
        watched_.push_back(seen);
        return *seen;
    }

    // Adds the names of these events to `traced` as they come.
    template <class... Events>
    void trace(EventDispatcher& source) {
        (scope.keep(source.addEventListener<Events>([this] { traced.push_back(Events::name); })), ...);
    }

    Sandbox sandbox;
    FlakyFiles files{sandbox.folders()};
    Print print;
    GameClock clock;
    VirtualWallClock wallClock{clock, toUnixTime({2024, 5, 10, 19, 4, 0})};
    LoadedDice dice;
    RecordedAnalytics logged;
    Analytics analytics{&logged};
    // Polled by the tests that hand it work.
    Worker worker{true};
    std::optional<Loadsave> loadsave;
    std::optional<ModelHelper> modelHelper;
    std::optional<Fighter> fighter;
    std::vector<std::string_view> traced;
    Scope scope;

private:
    std::vector<std::shared_ptr<void>> watched_;
    int lastEquipmentId_ = 0;
};

} // namespace morvane::testing
