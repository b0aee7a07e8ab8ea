/*
 * Builds the fighter from the saved files, writes it back, and carries out the `tensei` that
 * starts a new run. The constructor loads the initial game, lays the save over it if asked to,
 * restores the parts from the result and then resumes what the files leave out. Inside a `Change`,
 * `save` only leaves a request, which the outermost `Change` carries out when it ends. `tensei`
 * puts the initial run back and resets the stage, bonuses, generals and techniques around it.
 */
#include "models/fighter.hpp"

#include "libraries/analytics.hpp"
#include "libraries/network/reply.hpp"
#include "models/saved_game.hpp"
#include "platform/core/report.hpp"
#include "platform/core/worker.hpp"

#include <fmt/format.h>

#include <cmath>
#include <exception>
#include <ranges>
#include <utility>

namespace morvane {

namespace {

// Jewels are paid for the stages beyond this one.
constexpr int JewelBaseStage = Fighter::TENSEI_STAGE - 5;
// Takes over when the configuration has no interval, or one of zero or less.
constexpr double DefaultLightInterval = 300;

} // namespace

Fighter::Fighter(const ModelServices& services, Origin origin)
    : FighterPurse(*this), FighterHero(*this), FighterMp(*this), FighterCampaign(*this, services.modelHelper),
      FighterAttack(*this), FighterKillerTechs(*this), FighterBushos(*this), FighterItems(*this),
      FighterEquipments(*this), FighterJingis(*this), FighterAchievements(*this),
      FighterBonuses(*this, services), services(services), adsSetting(services.wallClock) {
    SavedGame game = SavedGame::loadInitial(services.modelHelper);
    // Taken before the save is loaded; afterwards, `tensei` would restart from the saved run
    // instead of a fresh one.
    initialRun_ = game.fighter;
    if (origin == Origin::SavedGame)
        game.loadSaved(services.modelHelper);
    restore(std::move(game));
    resumeRun();
}

// Remembers how many exceptions are already in flight, so the destructor can tell a new one from
// those, even when the change begins during the cleanup of another error.
Fighter::Change::Change(Fighter& fighter) : fighter_(fighter), exceptions_(std::uncaught_exceptions()) {
    ++fighter_.changes_;
}

// A change that an error stops half done is not saved. Nothing may leave a destructor, so a save that fails
// here is said rather than thrown: the operation is done, and the next save takes it.
Fighter::Change::~Change() {
    // The order of the tests matters: an inner change stops at the count and leaves the request
    // for the outer one. The outermost clears the request even if an error then keeps it from
    // saving.
    if (--fighter_.changes_ > 0 || !std::exchange(fighter_.isSaveAsked_, false) ||
        std::uncaught_exceptions() != exceptions_)
        return;
    try {
        fighter_.save();
    } catch (const std::exception& error) {
        report(fmt::format("the game could not be saved: {}", error.what()));
    }
}

void Fighter::save() {
    if (changes_ > 0) {
        isSaveAsked_ = true;
        return;
    }
    SavedGame game{
        .fighter = *this,
        .stage = stage->toRecord(),
        .bushos = {bushos.begin(), bushos.end()},
        .killerTechs = {killerTechs.begin(), killerTechs.end()},
        .items = {items.begin(), items.end()},
        .jingis = jingis,
        .tutorial = tutorial,
        .bonusSetting = bonusSetting,
        .adsSetting = adsSetting,
    };
    for (const auto& [id, achievement] : achievements)
        game.achievements.push_back(achievement);
    std::move(game).save(services.modelHelper);
}

void Fighter::tune(std::shared_ptr<const Json> configuration) {
    const double interval = numberOf(*configuration, "light_interval").value_or(0);
    lightInterval = interval > 0 ? interval : DefaultLightInterval;
    adsSetting.update(*configuration);
    // A reply may carry as many spawners as its size allows, and the setting keeps them all, so the update
    // costs in proportion to the reply. The setting that it replaces goes on the worker too.
    tuning_ = services.worker.run(
        [setting = bonusSetting, configuration = std::move(configuration)]() mutable {
            // Points at `bonusData` but shares ownership of the whole configuration, so the part
            // cannot outlive the document it lies in.
            setting.update(std::shared_ptr<const Json>(configuration, &fieldOf(*configuration, "bonusData")));
            return setting;
        },
        [this](BonusSetting&& updated) {
            services.worker.discard(std::exchange(bonusSetting, std::move(updated)));
        });
}

double Fighter::calcJewels() const {
    if (stage->id < TENSEI_STAGE)
        return 0;
    // With `jewelRate` 1, the first paying stage gives 0.5 to the power of 1.75, about 0.3, so 1
    // jewel; 20 stages later it is 2.5 to that power, about 4.97, so 5.
    return std::ceil(std::pow((stage->id - JewelBaseStage) / 10.0, 1.75) * jingiProps.jewelRate);
}

void Fighter::tensei() {
    // Worked out first, since the jewels depend on the stage that is about to be left.
    const double earnedJewels = calcJewels();
    services.analytics.logEvent("tensei",
                                {{"times", tenseiCount + 1}, {"stage", stage->id}, {"level", level}});
    dispatchEvent(FighterTensei{});
    // Lights still on their way belong to the old run and would otherwise be paid into the new
    // one.
    claims.forfeitLights();

    static_cast<FighterRun&>(*this) = initialRun_;
    mp = getMpMax();
    obtainJewels(earnedJewels, JewelSource::Tensei);
    ++tenseiCount;

    enterStage(1);
    stage->createNextEnemy();
    bonusCreator.reset();
    bonusCreator.isMpBonusEnabled = false;
    phoenixBonusCreator.reset();
    for (Busho& busho : bushos) {
        busho.magnificationByKillerTech = 1;
        busho.reset();
    }
    for (KillerTech& killerTech : killerTechs)
        killerTech.reset();

    updateAchievement(AchievementId::TenseiCount, tenseiCount);
    save();
}

void Fighter::restore(SavedGame&& game) {
    static_cast<FighterRecord&>(*this) = std::move(game.fighter);
    damage = 0;
    enterStage(game.stage.id);
    stage->restore(game.stage);

    // These loops append without clearing, so the lists have to be empty, as they are when the
    // constructor calls this.
    for (BushoRecord& record : game.bushos)
        bushos.emplace_back(std::move(record));
    for (KillerTechRecord& record : game.killerTechs)
        killerTechs.emplace_back(std::move(record), services.clock);
    for (ItemRecord& record : game.items)
        items.emplace_back(std::move(record), services.wallClock);
    for (const AchievementRecord& record : game.achievements)
        achievements.emplace(record.id, record);
    jingis = std::move(game.jingis);
    tutorial = game.tutorial;
    bonusSetting = game.bonusSetting;
    static_cast<AdsSettingRecord&>(adsSetting) = game.adsSetting;
}

// What the files do not hold: the skills' effects on the pigeon, and the techniques' countdowns.
void Fighter::resumeRun() {
    for (Busho& busho : bushos) {
        for (const Skill* skill : busho.getUnlockedSkills()) {
            // Other targets are left out because their changes are already in the saved records,
            // as with `damageMagnification`, and would count twice.
            if (skill->effect.target == EffectTarget::BonusCreator)
                applyEffect(busho, skill->effect);
        }
    }
    // One unlocked technique is enough to enable it.
    bonusCreator.isMpBonusEnabled = !std::ranges::all_of(killerTechs, &KillerTech::isLocked);
    for (KillerTech& killerTech : killerTechs)
        killerTech.resumeWithHandlers(createKillerTechHandlers(killerTech).value_or(KillerTechHandlers{}));
}

} // namespace morvane
