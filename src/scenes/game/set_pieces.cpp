#include "scenes/game/set_pieces.hpp"

#include "libraries/ads/ads.hpp"
#include "models/setting.hpp"
#include "platform/display/scene_manager.hpp"
#include "scenes/game/loops.hpp"
#include "views/battlefield/back_enemy.hpp"
#include "views/battlefield/busho.hpp"
#include "views/battlefield/fighter.hpp"
#include "views/battlefield/front_enemy.hpp"
#include "views/effects/narration.hpp"
#include "views/popups/popup_tutorial.hpp"
#include "views/story/busho_open.hpp"
#include "views/story/cut_in.hpp"
#include "views/story/cut_in_cell.hpp"
#include "views/story/morvane_story.hpp"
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
    listen<FighterHearTalk>(fighter, [this, &context, &views](const FighterHearTalk& talk) {
        if (context.setting.performance && !isShowingBushoAnim())
            views.cutInView.show(talk.talkLines);
    });
    listen<FighterKilledBossInIkusaba>(
        fighter, [this](const FighterKilledBossInIkusaba& event) { story_ = run(tellStory(event.ikusaba)); });
    // Or its end would move the new run on by a stage.
    listen<FighterTensei>(fighter, [this] { story_.cancel(); });
}

void SetPieceHandlers::onUnlock(const Busho& busho) {
    if (!context.setting.performance) {
        followUpUnlock();
        views.bushoView.appear(busho.name);
        return;
    }
    pages().characters.canReload = false;
    ++bushoAnimCount_;
    const auto onFinish = [this] {
        --bushoAnimCount_;
        followUpUnlock();
    };
    lay<BushoOpenView>(views.bushoOpenGroup, context, busho, onFinish, [this, &busho] { reveal(busho); });
}

void SetPieceHandlers::reveal(const Busho& busho) {
    showEntranceLine(display(), context, busho);
    views.bushoView.appear(busho.name);
    views.bushoView.showLevelUpEffect(busho.name);
    pages().characters.canReload = true;
}

void SetPieceHandlers::followUpUnlock() {
    if (fighter.getUnlockedBushos().size() == ReviewBushoCount)
        requestReview();
    views.bottomTabView.updateContents(fighter);
}

Script SetPieceHandlers::tellStory(const Ikusaba& ikusaba) {
    views.bottomTabView.updateContents(fighter);
    while (isShowingBushoAnim())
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
    co_await until([&](Callback done) {
        lay<NarrationView>(views.battleView, context, ikusaba.busho, std::move(done));
    });
    // What began under the light or the narration is let end first. The story would pause the voice that a
    // general's cinematic waits to hear out, and could not be touched beneath it; and it would close the
    // popup whose video is playing, which would then pay nothing.
    while (isShowingBushoAnim() || context.ads.isAwaitingVideo())
        co_await wait(1000);
    // A cinematic gives the music back as it ends.
    views.battleView.fadeOutBgm();
    context.scenes.hideOverlay();
    // A replay that went with the encyclopedia has set the generals going again.
    fighter.stopBushosAutoAttack();
    co_await until([&](Callback done) {
        lay<MorvaneStoryView>(views.battleView, context, ikusaba, std::move(done));
        fighter.save();
    });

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
    views.frontEnemyView.walk();
    views.frontEnemyView.flowDust();
    views.battleView.fadeInBgm();
    fighter.goToNextStage();
    fighter.resumeKillerTechs();
}

} // namespace morvane
