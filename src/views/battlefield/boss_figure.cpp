/*
 * Puts one boss together from layered parts and drives them by the sprite events of its body. The
 * body moves between standing, damaged and defeated; the standing walk places the back part and
 * raises the dust, and the end of damaged leads back to standing. Defeated has no way back. `fall`
 * sends away the back part, aura and veil, while `leave` also clears the rest and can follow a
 * fall or come without one.
 */
#include "views/battlefield/boss_figure.hpp"

#include "libraries/display/emitter.hpp"
#include "libraries/display/tp_multipack.hpp"
#include "platform/display/shape.hpp"
#include "views/battlefield/boss_kinds.hpp"

#include <utility>

namespace morvane {

namespace {

constexpr float MiddleBossScale = 0.7F;
constexpr float FlinchStretch = 0.08F;
constexpr Color VeilColor{50.0F / 255, 0, 0, 0.7F};

// Standing loops without end, the other two run once. The frame names begin with kind and variant,
// as in "槍2-歩き1".
std::vector<Sequence> sequencesOf(const std::string& boss) {
    return {{"standing", {boss + "-歩き1", boss + "-歩き2"}, 500, 0},
            {"damaged", {boss + "-ダメージ"}, 200, 1},
            {"defeated", {boss + "-消える時"}, 200, 1}};
}

// Swings out and back in one second, then calls itself with the sign turned: 5 degrees, then -5.
// It goes on until the node's tweens are cancelled.
void sway(Node& node, float degrees) {
    node.tween(500).rotation(degrees);
    node.tween(500).delay(500).rotation(0).then([&node, degrees] { sway(node, -degrees); });
}

} // namespace

BossFigure::BossFigure(Group& parent, const BossKind& kind, int variant, EnemyType type)
    : Group(parent), kind_(kind), isLarge_(type == EnemyType::BossL),
      scale_(type == EnemyType::BossM ? MiddleBossScale : 1) {
    const std::string boss = kind.name + std::to_string(variant);
    // The sheet is found by the first walking frame, and all other frames of this boss are taken
    // from it, so they must share one sheet.
    const Sheet& sheet = Multipack(display(), kind.backPart ? bosses : s_bosses).sheetOf(boss + "-歩き1");
    if (kind.backPart) {
        addDarkAir();
        addBackPart(sheet.frame(boss + "-背後パーツ"));
    }
    body_ = &add<Sprite>(sheet, sequencesOf(boss)).anchored(0.5F, 1).at(kind.x, 0).scaled(scale_).faded(0);
    dust_ = &dust_image_config.addSprite(*this).anchored(0.5F, 1).scaled(3).faded(0);
    // The listener is set before `play`, because the first event gives the back part its place.
    body_->onSprite([this](SpritePhase phase) { onBodyAnimation(phase); });
    body_->play().tween(300).delay(100).alpha(1);
}

void BossFigure::flinch() {
    // Hits during a flinch or after the fall are ignored, so neither pose is cut short.
    if (body_->sequence() != "standing")
        return;
    body_->setSequence("damaged").play();
    // A middle boss stretches from 0.7 to 0.78 and back, 100 ms each way.
    body_->tween(100).yScale(scale_ + FlinchStretch).rotation(kind_.tilt);
    body_->tween(100).delay(100).yScale(scale_).rotation(0);
}

void BossFigure::fall() {
    if (body_->sequence() != "defeated")
        body_->setSequence("defeated").play();
    dismissEscort();
}

void BossFigure::leave() {
    dismissEscort();
    ashes_.remove();
    dust_->remove();
    // A paused body sends no more walk events, which would reach for the dust that has just been
    // removed. Its tweens go too, since the entrance fade may still be raising alpha.
    body_->pause();
    body_->cancelTweens();
    body_->tween(300).alpha(0).then([this] { remove(); });
}

void BossFigure::addDarkAir() {
    if (isLarge_) {
        ashes_ = newEmitterFromJsonFile(*this, "red_ashes.json").at(CENTER_X, -400);
        // The y takes back the parent's offset: with the parent at -50 it is -CENTER_Y + 50, which
        // comes out at -CENTER_Y in the parent's own surroundings.
        veil_ = add<Rectangle>(W, 625, VeilColor).anchored(0.5F, 0).at(0, -CENTER_Y - parent()->y);
    }
    aura_ = newEmitterFromJsonFile(*this, "dark_aura.json").at(0, isLarge_ ? -180 : -80);
}

void BossFigure::addBackPart(Frame frame) {
    const Point anchor = kind_.backPart->anchor;
    Image& part = add<Image>(std::move(frame)).anchored(anchor.x, anchor.y).scaled(scale_).faded(0);
    part.tween(500).delay(100).alpha(1);
    if (kind_.backPart->isRound)
        part.tween(10'000).rotation(360).forever();
    else
        sway(part, 5);
    backPart_ = part;
}

void BossFigure::onBodyAnimation(SpritePhase phase) {
    if (body_->sequence() == "standing") {
        if (backPart_)
            backPart_->at(backPartPosition(body_->framePosition()));
        if (phase == SpritePhase::Began || phase == SpritePhase::Loop)
            flowDust();
    } else if (body_->sequence() == "damaged") {
        const bool isOver = phase == SpritePhase::Ended;
        // The back part has places for the walking frames only, so it is hidden while the damaged
        // pose lasts.
        if (backPart_)
            backPart_->isVisible = isOver;
        if (isOver)
            body_->setSequence("standing").play();
    }
}

void BossFigure::flowDust() {
    // A puff takes 500 ms, as long as one walk cycle, so the last one may not have quite ended.
    dust_->cancelTweens();
    dust_->xScale = 3;
    dust_->tween(100).alpha(1).xScale(4);
    dust_->tween(400).delay(100).alpha(0).xScale(5);
}

// All that shows the boss's power goes with it, whether it falls or flees.
void BossFigure::dismissEscort() {
    veil_.remove();
    aura_.remove();
    // `leave` may come after `fall`. The emptied reference keeps the back part from being faded a
    // second time.
    if (Image* part = std::exchange(backPart_, {}).get()) {
        part->cancelTweens();
        part->tween(100).alpha(0).thenRemove();
    }
}

Point BossFigure::backPartPosition(int walkFrame) const {
    // Walk frames count from 1. For "ゴリラボス", frame 2 gives {10, -250} when large and {10, -170}
    // otherwise.
    return (isLarge_ ? kind_.backPart->large : kind_.backPart->normal)[walkFrame - 1];
}

} // namespace morvane
