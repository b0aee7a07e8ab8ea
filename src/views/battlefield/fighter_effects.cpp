/*
 * Builds the particles and pictures around the hero. An `EmitterSet` picks its emitters from a
 * table by key and holds them as its children, so moving the group moves them together. The
 * finishing move is a fixed timeline of images whose tweens are all set up in one call and overlap
 * by their delays.
 */
#include "views/battlefield/fighter_effects.hpp"

#include "config/sheets/sheets.hpp"
#include "libraries/display/emitter.hpp"
#include "libraries/display/shake.hpp"

namespace morvane {

namespace {

// Several rows may share a key, and each of them yields an emitter: a critical rate aura is made
// of two.
template <class Key>
struct EmitterRow {
    Key key;
    const char* name;
    Point place;
};

constexpr EmitterRow<EquipmentKey> AuraEmitters[] = {
    {EquipmentKey::CriticalRate, "fighter_aura_2a", {-40, -40}},
    {EquipmentKey::CriticalRate, "fighter_aura_2b", {5, -20}},
    {EquipmentKey::MpMax, "fighter_aura_1", {0, 0}},
};

constexpr EmitterRow<KillerTechId> KillerTechEmitters[] = {
    {KillerTechId::Moukou, "moukou", {0, -25}},
    {KillerTechId::Tomi, "tomi", {-CENTER_X + 50, -300}},
    {KillerTechId::Tomi, "tomi", {CENTER_X - 50, -300}},
    {KillerTechId::Iyashi, "iyashi", {0, -25}},
};

// The file name is the row's name, the suffix and ".json"; for auras the suffix is an underscore
// and the rarity. A key without a row gives an empty list, on which start and stop do nothing.
template <class Key, std::size_t Count>
std::vector<Emitter*> addEmitters(Group& parent, const EmitterRow<Key> (&rows)[Count], Key key,
                                  const std::string& suffix) {
    std::vector<Emitter*> emitters;
    for (const auto& row : rows) {
        if (row.key == key)
            emitters.push_back(&newEmitterFromJsonFile(parent, row.name + suffix + ".json").at(row.place));
    }
    return emitters;
}

// A ring of wind that shows at `start`, spreads and thins away.
void spread(Image& ring, Milliseconds start, Milliseconds rise, Milliseconds fall) {
    ring.tween(rise).delay(start).alpha(1).xScale(1.5F);
    // Begins just as the rise ends: with 850, 150 and 150 the ring is full at 1000 ms and removed
    // at 1150.
    ring.tween(fall).delay(start + rise).alpha(0).xScale(2).thenRemove();
}

} // namespace

EmitterSet::EmitterSet(Group& parent, const Equipment& aura)
    : Group(parent),
      emitters_(addEmitters(*this, AuraEmitters, aura.key, "_" + std::string(nameOf(aura.rarity)))) {}

EmitterSet::EmitterSet(Group& parent, KillerTechId id)
    : Group(parent), emitters_(addEmitters(*this, KillerTechEmitters, id, "")) {}

void EmitterSet::start() {
    for (Emitter* emitter : emitters_)
        emitter->start();
}

void EmitterSet::stop() {
    for (Emitter* emitter : emitters_)
        emitter->stop();
}

// Up for 500 ms and down for another 500. Earlier tweens are dropped so that two leaps do not pull
// against each other, and the end at 0 is absolute, so an interrupted leap still lands in place.
void EmitterSet::leap() {
    cancelTweens();
    tween(500).y(-400).ease(Ease::OutCubic);
    tween(500).delay(500).y(0).ease(Ease::InCubic);
}

void showWhirlwind(Group& hero, Node& field) {
    const auto addPiece = [&](const char* frame, float width, float height, float y) -> Image& {
        return hero.add<Image>(kt1_effect_config.frame(hero.display(), frame))
            .sized(width, height)
            .at(0, y)
            .faded(0);
    };

    Image& trail = addPiece("跳躍エフェクト", 182, 547, -160).scaled(0.7F);
    trail.tween(500).alpha(1).y(trail.y - 100);
    trail.tween(200).delay(500).alpha(0).thenRemove();

    // Anchored at its bottom edge, so doubling in size makes it grow upwards from the foot.
    Image& funnel = addPiece("竜巻本体", 412, 325, -50).anchored(0.5F, 1);
    funnel.tween(800)
        .delay(100)
        .alpha(0.6F)
        .scale(2)
        .onStart([&funnel] {
            revolve(funnel, 15, 70, {30, 20});
        })
        .then([&field] { spring(field, 4, 50, 30); });
    funnel.tween(50).delay(900).alpha(0).thenRemove();

    Image& foot = addPiece("竜巻パーツ1", 318, 66, -80);
    foot.tween(200).delay(100).alpha(0.7F);
    foot.tween(500).delay(300).alpha(0).thenRemove();

    spread(addPiece("竜巻パーツ2", 617, 303, -250), 850, 150, 150);
    // The landing ring starts at 1000 ms, the moment `leap` touches down.
    spread(addPiece("着地エフェクト2", 241, 54, 0), 1000, 200, 500);
}

} // namespace morvane
