/*
 * Builds screen effects from display nodes and tweens. The ray burst is one group of two layers,
 * and each ray is a group of stacked pictures, of which a repeating timer fades one in at a time.
 * Once made, the burst needs no further calls to keep moving.
 */
#include "libraries/anim/anim.hpp"

#include "config/config.hpp"
#include "platform/core/random.hpp"
#include "platform/display/display.hpp"
#include "platform/display/image.hpp"

namespace morvane {

namespace {

constexpr int RayPictures = 8;
// A whole number of turns, 9 × 360, so the end of a loop looks like its start and the repeat shows
// no jump.
constexpr float NineTurns = 3240;

// One ray, which keeps changing between eight pictures drawn for it.
void addFan(Group& layer, float angle) {
    Random& random = layer.display().random();
    Group& fan = layer.add<Group>().rotated(angle + static_cast<float>(random.between(-3, 3)));
    for (int i = 0; i < RayPictures; ++i) {
        const std::string path =
            ImagesDir + "effect/gacha/" + std::to_string(random.between(1, RayPictures)) + ".png";
        fan.add<Image>(path).anchored(0.5F, 0).scaled(2.5F).faded(0);
    }

    const auto change = [&fan, &random] {
        Node& chosen = fan.child(random.between(0, RayPictures - 1));
        for (std::size_t i = 0; i < fan.numChildren(); ++i) {
            fan.child(i).cancelTweens();
            // The chosen picture keeps its alpha, so one picked twice running stays lit instead of
            // flashing.
            if (&fan.child(i) != &chosen)
                fan.child(i).alpha = 0;
        }
        chosen.tween(300).alpha(1);
    };
    change();
    fan.every(random.between(300, 500), change);
}

void addLayer(Group& burst, int fans, float stepsAside, float turn) {
    Group& layer = burst.add<Group>();
    // With 4 fans, -0.5 steps aside gives 45, 135, 225 and 315 degrees, and 0 gives 90, 180, 270
    // and 360: one layer fills the gaps of the other.
    for (int i = 1; i <= fans; ++i)
        addFan(layer, (static_cast<float>(i) + stepsAside) * 360 / static_cast<float>(fans));
    layer.tween(100'000).rotation(turn).ease(Ease::ContinuousLoop).forever();
}

} // namespace

Rectangle& newCover(Group& parent, Color color, float alpha) {
    return parent.add<Rectangle>(W, H, color).at(parent.toLocal({CENTER_X, CENTER_Y})).faded(alpha);
}

FadeCircle::FadeCircle(Group& parent, Point place, const std::string& path, float scale) : Group(parent) {
    at(place).scaled(scale).add<Image>(path);
}

void FadeCircle::play() {
    tween(500).scale(8).alpha(1).ease(Ease::OutCubic);
}

void FadeCircle::fadeAndRemove() {
    tween(230).alpha(0).thenRemove();
}

Group& newEffectBg(Group& parent, int rarity, int num) {
    Group& burst = parent.add<Group>().at(parent.toLocal({CENTER_X, CENTER_Y}));
    addLayer(burst, num * rarity, -0.5F, NineTurns);
    addLayer(burst, num * rarity, 0, -NineTurns);
    return burst;
}

} // namespace morvane
