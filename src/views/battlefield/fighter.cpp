/*
 * Drives the hero's skeleton, which loops "waiting" and falls back to it when a slash or the
 * finisher completes. A slash picks an animation and flashes one of the images built in the
 * constructor, chosen by motion and by the share of the enemy's HP it took. Techniques, the kill
 * pot and the aura run through emitter sets that belong to this view, and the finisher makes some
 * of them leap along with the hero. Equipment changes end in a new skin, a fairy or a new aura.
 */
#include "views/battlefield/fighter.hpp"

#include "config/sheets/sheets.hpp"
#include "libraries/audio/audio.hpp"
#include "libraries/display/emitter.hpp"
#include "libraries/spine/spine_helper.hpp"
#include "platform/core/random.hpp"
#include "views/battlefield/fighter_effects.hpp"
#include "views/effects/lightning.hpp"

#include <cmath>

namespace morvane {

namespace {

constexpr float SkeletonScale = 0.07F;
// A running slash can be cut short by the next one once it has played this long.
constexpr Seconds ShortestSlash = 0.2;
constexpr int SlashStrengths = 5;
constexpr float SlashY = -170;
constexpr std::array SwingSounds{"sword_swing.mp3", "sword_swing2.mp3"};

struct SlashMotion {
    Motion motion;
    const char* animation;
    const char* direction;
};

// The position of a row here also fixes where its images lie in `slashes_`, so lookup and building
// must go through the same table.
constexpr std::array<SlashMotion, 4> SlashMotions{{{Motion::Left, "slash2", "左"},
                                                   {Motion::Right, "slash1", "右"},
                                                   {Motion::UpperLeft, "slash4", "左上"},
                                                   {Motion::UpperRight, "slash3", "右上"}}};

constexpr Bolt KillPotBolts[] = {{"open/lighting1_blue.png", {100, -100}, Color::bytes(0, 180, 255)},
                                 {"open/lighting1_red.png", {0, -50}, Color::bytes(255, 70, 80)},
                                 {"open/lighting1_green.png", {-100, -100}, Color::bytes(130, 255, 100)}};

struct SkinBase {
    EquipmentKey key;
    const char* base;
    std::optional<Ocho> ocho = {};
};

// The first row that fits wins. Rows that share a key are told apart by `ocho`; a row without one
// fits any piece with its key.
constexpr SkinBase SkinBases[] = {
    {EquipmentKey::AllDamage, "sword1"},
    {EquipmentKey::AllBushoDamage, "sword2"},
    {EquipmentKey::CriticalDamage, "sword3"},
    {EquipmentKey::BushoDamage, "head1", Ocho::Gi},
    {EquipmentKey::BushoDamage, "head2", Ocho::Go},
    {EquipmentKey::BushoDamage, "head3", Ocho::Shoku},
    {EquipmentKey::AllLight, "body1"},
    {EquipmentKey::TenTimesLightRate, "body2"},
    {EquipmentKey::FighterDamage, "fairy1"},
    {EquipmentKey::MpRecoverAmount, "fairy2"},
};

// Empty for a piece that is not worn as a skin.
std::string skinOf(const Equipment& equipment) {
    for (const SkinBase& row : SkinBases) {
        if (row.key == equipment.key && (!row.ocho || row.ocho == equipment.ocho))
            return row.base + ("-" + std::string(nameOf(equipment.rarity)));
    }
    return "";
}

SkeletonObject& addIdleSkeleton(Group& parent, const char* family) {
    return loadSkeleton(
        parent, {.family = family, .scale = SkeletonScale, .animation = "waiting", .isLooping = true});
}

// From 1, which a tap that does no harm shows too.
int slashStrength(double damage, double maxHp) {
    // A hit of 30 on 100 HP gives 1.5, rounded up to 2. The cap is applied before the cast, so a
    // huge quotient still becomes 5.
    const double strength = std::ceil(damage / maxHp * SlashStrengths);
    return strength > 1 ? static_cast<int>(std::min<double>(strength, SlashStrengths)) : 1;
}

void flash(Node& slash) {
    // The image may still be fading from an earlier slash of the same kind, so its old tweens go
    // first and it starts over from its resting state.
    slash.cancelTweens();
    slash.alpha = 0;
    slash.y = SlashY;
    // Rises 10 units while it brightens from 50 to 350 ms, then is gone by 400 ms.
    slash.tween(300).delay(50).alpha(0.8F).y(SlashY - 10);
    slash.tween(50).delay(350).alpha(0);
}

} // namespace

FighterView::FighterView(Group& parent, const Context& context)
    : View(parent, context), slashes_(add<Group>()), hero_(addIdleSkeleton(*this, "fighter")) {
    addSlashImages();
    hero_.setMixedSkin({"head0", "sword0", "body0"});
    // Returns the hero to idling after a one-off animation. The test leaves the idle loop alone
    // when it reports its own completion.
    keep(hero_.state().onComplete([this](const std::string& animation) {
        if (animation != "waiting")
            playAnimation("waiting", true);
    }));
}

void FighterView::start() {
    hero_.startAnimation();
    if (fairy_)
        fairy_->startAnimation();
    if (aura_)
        aura_->start();
}

void FighterView::stop() {
    hero_.stopAnimation();
    if (fairy_)
        fairy_->stopAnimation();
    if (aura_)
        aura_->stop();
}

// The swing is heard even when no slash can be shown, whether for a motion outside the table or
// because an animation is still holding the hero.
void FighterView::slash(Motion motion, double damage, double enemyMaxHp) {
    playIfChannelAvailable(context.audio, sound(random().pick(SwingSounds)));
    const auto* const found = std::ranges::find(SlashMotions, motion, &SlashMotion::motion);
    if (found == SlashMotions.end() || !canSlash())
        return;
    playAnimation(found->animation);
    // Counts whole rows of images, then the strength from 0: the third motion at strength 3 gives
    // 2 * 5 + 3 - 1 = 12.
    const auto image =
        (found - SlashMotions.begin()) * SlashStrengths + slashStrength(damage, enemyMaxHp) - 1;
    flash(slashes_.child(static_cast<std::size_t>(image)));
}

void FighterView::useKillerTech(KillerTechId id) {
    if (id == KillerTechId::Chikara)
        useFinisher();
    else if (EmitterSet*& effect = killerTechEffects_[id])
        effect->start();
    else
        effect = &add<EmitterSet>(id);
}

void FighterView::stopKillerTechEffect(KillerTechId id) {
    // Uses `find` because `[]` would leave a null entry for a technique that was not used, and the
    // finisher follows the stored pointer without a test.
    if (const auto found = killerTechEffects_.find(id); found != killerTechEffects_.end())
        found->second->stop();
}

void FighterView::showItemAnimation(ItemId id, Callback onDone) {
    if (id == ItemId::Kill)
        run(useKillPot(std::move(onDone)));
    else if (id == ItemId::MpRecover)
        showMpRecoverEffect(std::move(onDone));
}

void FighterView::showMpRecoverEffect(Callback onDone) {
    // Added to the parent, so the motes do not move with this view. They are stopped at 2000 ms
    // and faded out by 3000 ms, well after the callback at 1000 ms.
    Emitter& motes = newEmitterFromJsonFile(*parent(), "mp_recover.json");
    after(1000, std::move(onDone));
    motes.tween(1000).delay(2000).onStart([&motes] { motes.stop(); }).alpha(0).thenRemove();
}

void FighterView::changeEquipment(const Equipment& equipment) {
    Image& glow = newImage(*this, "effect/rare.png").at(0, -50).scaled(0.01F);
    // The piece changes at 150 ms, when the glow is at its largest and hides the switch. The
    // lambda holds its own copy, since the caller's reference may be gone by then.
    glow.tween(150).scale(0.5F).then([this, equipment] { wear(equipment); });
    glow.tween(100).delay(150).alpha(0).thenRemove();
}

// By motion, and within a motion by strength.
void FighterView::addSlashImages() {
    for (const SlashMotion& motion : SlashMotions) {
        for (int strength = 1; strength <= SlashStrengths; ++strength) {
            const std::string frame = std::to_string(strength) + "_" + motion.direction;
            slashes_.add<Image>(slash_effect_image_config.frame(display(), frame)).scaled(1.4F).faded(0);
        }
    }
}

// A slash blocks the next for its first 0.2 seconds, the finisher until it completes and gives way
// to idling.
bool FighterView::canSlash() const {
    const AnimationState& state = hero_.state();
    if (state.animationName().starts_with("slash"))
        return state.time() >= ShortestSlash;
    return state.animationName() != "finisher";
}

void FighterView::playAnimation(const std::string& name, bool isLooping) {
    hero_.state().clearTracks();
    hero_.state().setAnimation(name, isLooping);
}

void FighterView::useFinisher() {
    play("killer_tech1.mp3");
    showWhirlwind(*this, *parent());
    // The flames and the aura surround the hero, so they must follow his jump; the other
    // techniques' emitters stay where they are.
    if (const auto flames = killerTechEffects_.find(KillerTechId::Moukou); flames != killerTechEffects_.end())
        flames->second->leap();
    if (aura_)
        aura_->leap();
    playAnimation("finisher");
}

// Bolts strike at 200, 400 and 600 ms, the finisher begins with the last, and the callback comes
// at 1600 ms. `onDone` is taken by value so that it lives on in the coroutine across the waits.
Script FighterView::useKillPot(Callback onDone) {
    for (const Bolt& bolt : KillPotBolts) {
        co_await wait(200);
        add<Lightning>(context, bolt);
    }
    useFinisher();
    co_await wait(1000);
    onDone();
}

// An aura is replaced as a whole, since its emitters depend on the piece. The fairy's skeleton is
// made once and then just reskinned.
void FighterView::wear(const Equipment& equipment) {
    if (equipment.part == EquipmentPart::Aura) {
        aura_.remove();
        aura_ = add<EmitterSet>(equipment);
    } else if (equipment.part == EquipmentPart::Fairy) {
        if (!fairy_) {
            fairy_ = addIdleSkeleton(*this, "fairy");
            // `start` reaches a fairy that already exists, so one that arrives later has to be set
            // going here.
            fairy_->startAnimation();
        }
        fairy_->setMixedSkin({skinOf(equipment)});
    } else {
        hero_.overwriteSkinBySkinName(skinOf(equipment));
    }
}

} // namespace morvane
