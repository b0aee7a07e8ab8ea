/*
 * Turns touches into slashes of the fighter and joins the scenery, the music and the short effects
 * of the field. A touch either slashes once with a tap effect or, while the swipe item is in use,
 * goes on slashing as the finger moves. A change of base goes through the scenery first, because
 * the music and the title card read the new place from it.
 */
#include "views/battlefield/battle.hpp"

#include "config/sheets/sheets.hpp"
#include "libraries/anim/anim.hpp"
#include "models/fighter.hpp"
#include "models/translation.hpp"
#include "platform/core/random.hpp"
#include "views/ui/label.hpp"

namespace morvane {

namespace {

constexpr Milliseconds SwipeInterval = 33;
constexpr int TapEffectCount = 4;

// The card fades in from 200 to 500 ms, stands until 1200 and is gone at 1500. It takes input from
// the start, though its alpha is still 0.
void showTitleCard(Group& layer, std::string title) {
    Group& card = layer.add<Group>().at(layer.toLocal({CENTER_X, CENTER_Y})).faded(0);
    card.isHitTestable = true;
    card.swallowInput();
    newCover(card, Black);
    newImage(card, "change_stage/change_stage_background.png");
    newLabel(card, std::move(title), {.size = 80, .face = Face::Brush, .maxWidth = 480});
    card.tween(300).delay(200).alpha(1);
    card.tween(300).delay(1200).alpha(0).thenRemove();
}

} // namespace

// `music_` is built from the track of `scenery_`, so `scenery_` must stay declared before it in
// the class.
BattleView::BattleView(Group& parent, const Context& context, Fighter& fighter, Soundtrack soundtrack)
    : Container(parent, W, H), context_(context), fighter_(fighter), scenery_(add<SceneryView>(context)),
      music_(context.audio, soundtrack, scenery_.base().track) {
    at(CENTER_X, CENTER_Y);
    onTouch([this](const Touch& event) {
        touch(event);
        return true;
    });
}

void BattleView::changeBase(Group& stageInner) {
    scenery_.changeBase();
    music_.changeScenery(scenery_.base().track);
    showTitleCard(stageInner, context_.translation.get(scenery_.base().title));
}

// The light rises for 500 ms, hangs until 1000, sinks back with a slight overshoot and has faded
// out by 2600. The callback comes at 1000, long before the light is gone.
void BattleView::showIkusabaLights(Callback callback) {
    Group& light = add<Group>();
    Image& glow = newImage(light, "velkor_story/ikusaba_light.png").at(0, -100).scaled(5);
    glow.tween(800).scale(6).ease(Ease::ContinuousLoop).forever();
    light.tween(500).y(-250);
    light.tween(500).delay(1000).y(-100).ease(Ease::OutBack);
    light.tween(100).delay(2500).alpha(0).thenRemove();
    after(1000, std::move(callback));
}

void BattleView::touch(const Touch& touch) {
    const bool isBegan = touch.phase == TouchPhase::Began;
    if (fighter_.findItemById(ItemId::Swipe).isUsed()) {
        // The first contact slashes at once, later events only when more than 33 ms have passed
        // since the last slash. After a slash at 1000, an event at 1033 is ignored and one at 1050
        // slashes.
        if (isBegan || (previousTime_ && touch.time - *previousTime_ > SwipeInterval)) {
            previousTime_ = touch.time;
            fighter_.slash();
        }
    } else if (isBegan) {
        showTapEffect(toLocal(touch.point));
        fighter_.slash();
    }
}

void BattleView::showTapEffect(Point point) {
    const std::string frame =
        "タップエフェクト" + std::to_string(display().random().between(1, TapEffectCount));
    Image& effect = add<Image>(tap_effect_image_config.frame(display(), frame)).sized(62, 60).at(point);
    effect.isInert = true;
    effect.tween(200).alpha(0).thenRemove();
}

} // namespace morvane
