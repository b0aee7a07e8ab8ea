/*
 * Plays a balance simulation second by second: a scripted player drives a fighter on a virtual
 * clock, and report_ gathers the outcome. play() repeats playOneSecond() until the limit is
 * reached, or until everyGeneral and lastBattlefield are both set. Meanwhile the listeners claim
 * rewards, move on to the next stage and write stage times into the newest entry of report_.runs.
 * That entry must exist before a stage is reached, so beginRun() opens one and endRun() completes
 * it. The report methods at the end compare the stage times of completed runs.
 */
#include "simulation.hpp"

#include "libraries/analytics.hpp"
#include "libraries/model_helper.hpp"
#include "libraries/print.hpp"
#include "models/fighter.hpp"
#include "models/saved_files.hpp"
#include "platform/core/random.hpp"
#include "platform/core/worker.hpp"

namespace morvane {

namespace {

using namespace std::chrono_literals;

constexpr Milliseconds FlightTime = 1800;
constexpr Milliseconds PigeonCatchTime = 3000;
constexpr PlayTime ShoppingPeriod = 30s;
// A boss that looks out of reach is tried again now and then all the same.
constexpr PlayTime RetryPeriod = 3min;
constexpr PlayTime Patience = 15min;

// The shipped data, and a documents folder that holds nothing and forgets what is written to it.
class ForgetfulFiles final : public Files {
public:
    ForgetfulFiles() : Files({.documents = "/dev/null", .resource = MORVANE_SOURCE_DIR}) {}

    std::error_code write(std::string_view, std::string_view, Folder) override { return {}; }
    std::error_code remove(std::string_view, Folder) override { return {}; }
};

// Stands in for the player and for the battle screen.
class Simulation {
public:
    explicit Simulation(const SimulationOptions& options) : options_(options), random_(options.seed) {
        // Its folder keeps nothing, so there is no last save to finish; this only lets the fighter save.
        loadsave_.finishLastSave(listSavedFiles(modelHelper_));
        listen();
        beginRun();
        fighter_.getLoginBonus();
        fighter_.startBushosAutoAttack();
        fighter_.startMpRecovering();
        fighter_.bonusCreator.startCreation(fighter_.bonusSetting.pegion.appearInterval);
    }

    BalanceReport play() {
        while (now_ < options_.limit && !(report_.everyGeneral && report_.lastBattlefield))
            playOneSecond();
        endRun();
        return report_;
    }

private:
    template <class E, class Listener>
    void on(Listener listener) {
        scope_ += fighter_.addEventListener<E>(std::move(listener));
    }

    void listen() {
        on<FighterFindLights>(
            [this](const FighterFindLights& event) { scope_ += clock_.after(FlightTime, event.claim); });
        on<FighterFindCrystals>([](const FighterFindCrystals& event) { event.claim(); });
        on<FighterPurchaseEquipment>(
            [this](const FighterPurchaseEquipment& event) { fighter_.obtainEquipment(event.equipment); });
        on<FighterObtainEquipment>([this](const auto& event) { wearIfBetter(fighter_, event.equipment); });
        on<FighterKilledBossInIkusaba>([this] { fighter_.goToNextStage(); });
        on<FighterOpenLastIkusaba>([this] { report_.lastBattlefield = now_; });
        on<FighterGoToNewStage>([this] { report_.runs.back().stageReachedAt.push_back(now_ - runStart_); });
        scope_ += fighter_.bonusCreator.addEventListener<BonusCreatorCreateBonus>([this](const auto& event) {
            // The bonus is captured by itself, because the callback runs three seconds after the
            // event was raised.
            scope_ += clock_.after(PigeonCatchTime, [this, bonus = event.bonus] {
                fighter_.openBonus(*bonus);
                bonus->isUsed = true; // a video is declined
            });
        });
    }

    void playOneSecond() {
        // Counted first, so whatever happens during the first second is stamped 1 s.
        ++now_;
        for (int tap = 0; tap < TapsPerSecond; ++tap) {
            // Four steps of 250 ms keep the game clock level with now_, and each step comes before
            // its tap.
            clock_.advance(1000.0 / TapsPerSecond);
            fighter_.slash();
        }
        if (now_ % ShoppingPeriod == 0s) {
            spendLights(fighter_, options_.habit);
            spendCrystals(fighter_);
        }
        retryBoss();
        useKillerTechs();
        // Milestones are noted before a rebirth, while canTensei() still speaks of the run that
        // earned it.
        noteMilestones();
        if (wantsRebirth())
            beReborn();
    }

    void retryBoss() {
        const auto stage = fighter_.stage;
        if (estimateDps(fighter_) * Enemy::bossTimeMax > stage->bossHp || now_ % RetryPeriod == 0s)
            stage->recreateBoss();
    }

    // Riches whenever they are ready, and the others against a boss that would otherwise get away.
    void useKillerTechs() {
        fighter_.useKillerTech(KillerTechId::Tomi);
        const Enemy& enemy = *fighter_.stage->enemy;
        // The techniques are held back if the expected damage already suffices: at 100 damage per
        // second with 10 seconds left, a boss with 900 hit points needs no help, and one with 1100
        // does.
        if (!enemy.isStageBoss() || estimateDps(fighter_) * enemy.bossTimeLeft > enemy.hp)
            return;
        for (const KillerTechId id : {KillerTechId::Chikara, KillerTechId::Moukou, KillerTechId::Gourei})
            fighter_.useKillerTech(id);
    }

    void noteMilestones() {
        const auto note = [this](std::optional<PlayTime>& milestone, bool isReached) {
            if (isReached && !milestone)
                milestone = now_;
        };
        note(report_.firstGeneral, fighter_.isUnlockedBusho());
        note(report_.heroLevel100, fighter_.level >= 100);
        note(report_.firstRebirth, fighter_.canTensei());
        note(report_.everyGeneral, std::ranges::all_of(fighter_.bushos, [this](const Busho& busho) {
                 return busho.isCollected || !busho.canUnlock(options_.ocho);
             }));
    }

    bool wantsRebirth() const {
        // How long the current stage has lasted. In a run begun at 10000 s whose last stage came
        // 2000 s in, this is 1000 s at time 13000 s. That exceeds the 900 s of patience, so a
        // rebirth follows if it is allowed.
        const PlayTime held = now_ - runStart_ - report_.runs.back().stageReachedAt.back();
        return fighter_.canTensei() && (fighter_.tenseiCount == 0 || held > Patience);
    }

    void beReborn() {
        // The old run takes its hero level before the rebirth, and jewels are spent before the new
        // run opens, so that its jingiCount includes fresh discoveries.
        endRun();
        fighter_.tensei();
        spendJewels(fighter_);
        beginRun();
    }

    void beginRun() {
        fighter_.joinOcho(options_.ocho);
        report_.runs.push_back({.jingiCount = fighter_.countOwnedJingis()});
        runStart_ = now_;
    }

    void endRun() {
        report_.runs.back().length = now_ - runStart_;
        report_.runs.back().heroLevel = fighter_.level;
    }

    const SimulationOptions options_;
    ForgetfulFiles files_;
    Print print_;
    Loadsave loadsave_{files_, print_};
    ModelHelper modelHelper_{loadsave_};
    GameClock clock_;
    VirtualWallClock wallClock_{clock_, 0};
    Random random_;
    Analytics analytics_;
    Worker worker_;
    Fighter fighter_{{clock_, wallClock_, random_, modelHelper_, analytics_, print_, worker_}};
    // Declared after the clock and the fighter, so the listeners and timers it holds are released
    // before either is destroyed.
    Scope scope_;

    BalanceReport report_;
    PlayTime now_{};
    PlayTime runStart_{};
};

} // namespace

PlayTime RunReport::findLongestHold() const {
    // The last stage ends with the run, so it is measured against length, which endRun() must have
    // set. Stages reached at 0, 60 and 200 s in a run of 500 s lasted 60, 140 and 300 s, and 300 s
    // is returned.
    PlayTime longest = length - stageReachedAt.back();
    for (std::size_t i = 1; i < stageReachedAt.size(); ++i)
        longest = std::max(longest, stageReachedAt[i] - stageReachedAt[i - 1]);
    return longest;
}

std::optional<double> BalanceReport::compareSecondRun() const {
    // The second run must have come at least as far as the first, or the index below would be out
    // of range.
    if (runs.size() < 2 || runs[1].lastStage() < runs[0].lastStage())
        return std::nullopt;
    // A floating-point duration keeps the fraction: first-run times 0, 100, 400 and second-run
    // times 0, 50, 200, 300 give 200 / 400 = 0.5.
    const std::chrono::duration<double> first = runs[0].stageReachedAt.back();
    return runs[1].stageReachedAt[runs[0].stageReachedAt.size() - 1] / first;
}

BalanceReport simulate(const SimulationOptions& options) {
    return Simulation(options).play();
}

} // namespace morvane
