#include "scenes/game/set_pieces.hpp"

#include "scenes/game/loops.hpp"
#include "models/setting.hpp"
#include "platform/display/scene_manager.hpp"
#include "views/battlefield/back_enemy.hpp"
#include "views/battlefield/busho.hpp"
#include "views/battlefield/fighter.hpp"
#include "views/battlefield/front_enemy.hpp"
#include "views/effects/narration.hpp"
#include "views/popups/popup_tutorial.hpp"
#include "views/tab/bottom_tab.hpp"

namespace morvane {
namespace {

constexpr std::size_t ReviewBushoCount = 7;

} // namespace

SetPieceHandlers::SetPieceHandlers(Group& parent, const Context& context, GameViews& views)
    : GameHandlers(parent, context, views) {
    for (const Busho* busho : fighter.getUnlockedBushos())
        views.bushoView.appear(busho->name);

    for (Busho& busho : fighter.bushos)
        listen<BushoIsUnlocked>(busho, [this, &busho] { onUnlock(busho); });
    listen<FighterKilledBossInIkusaba>(fighter, [this](const FighterKilledBossInIkusaba& event) {
        story_ = run(tellStory(event.ikusaba));
    });
    // Or its end would move the new run on by a stage.
    listen<FighterTensei>(fighter, [this] { story_.cancel(); });
}

void SetPieceHandlers::onUnlock(const Busho& busho) {
    followUpUnlock();
    views.bushoView.appear(busho.name);
}

void SetPieceHandlers::followUpUnlock() {
    if (fighter.getUnlockedBushos().size() == ReviewBushoCount)
        requestReview();
    views.bottomTabView.updateContents(fighter);
}

Script SetPieceHandlers::tellStory(const Ikusaba& ikusaba) {
    views.bottomTabView.updateContents(fighter);
    while (isShowingBushoAnim_)
        co_await wait(1000);
    if (!context.setting.performance) {
        fighter.goToNextStage();
        co_return;
    }

    co_await until([&](Callback done) { views.battleView.showIkusabaLights(std::move(done)); });
    if (!fighter.tutorial.check(TutorialType::Ikusaba)) {
        filterTaps();
        co_await until([&](Callback done) { views.popupTutorial.showMorvaneStory(std::move(done)); });
    }

    stopPlay();
    co_await until([&](Callback done) { lay<NarrationView>(views.battleView, context, ikusaba.busho, std::move(done)); });
    context.scenes.hideOverlay();
    fighter.save();

    filterTaps();
    co_await until([&](Callback done) { views.popupTutorial.showFinishStory(std::move(done)); });
    restartPlay();
}

// The report of damage per second runs on.
void SetPieceHandlers::stopPlay() {
    stopLoops(fighter, views);
    views.frontEnemyView.stopWalking();
    views.frontEnemyView.stopDustFlowing();
    views.battleView.fadeOutBgm();
    fighter.pauseKillerTechs();
}

void SetPieceHandlers::restartPlay() {
    startLoops(fighter, views);
    views.battleView.fadeInBgm();
    fighter.goToNextStage();
    fighter.resumeKillerTechs();
}

} // namespace morvane
