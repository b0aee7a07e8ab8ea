/*
 * Carries a chest in with two scripts on the same view: deliver moves it along x while bob moves
 * it along y. Deliver stops bob before the chest falls.
 */
#include "views/effects/item_much_light.hpp"

#include "config/sheets/sheets.hpp"

namespace morvane {

namespace {

constexpr Point PigeonPlaces[] = {{0, 0}, {-50, 20}, {50, 20}, {0, 50}};

} // namespace

ItemMuchLightView::ItemMuchLightView(Group& parent, const Context& context, Callback onOpen)
    : View(parent, context) {
    run(deliver(std::move(onOpen)));
}

Script ItemMuchLightView::deliver(Callback onOpen) {
    Image& chest = newImage(*this, "bonus_box_large.png").at(-10, 80);
    std::vector<Sprite*> pigeons;
    for (const Point place : PigeonPlaces)
        pigeons.push_back(&pegion_image_config.addSprite(*this).at(place).scaled(0.8F).play());

    at(500, -500);
    const Task bobbing = run(bob());
    co_await tween(5000).x(0).ease(Ease::InOutQuad);
    // The task goes first, so that it cannot start another bob after the tweens are cancelled.
    bobbing.cancel();
    cancelTweens();

    for (Sprite* pigeon : pigeons)
        pigeon->tween(500).x(-340).thenRemove();
    // Cancels out the view's own height, wherever the bob stopped: at y = -510 the chest falls to
    // 510, level with the parent's origin.
    co_await chest.tween(600).y(-y).ease(Ease::InQuad);
    if (onOpen)
        onOpen();
    remove();
}

Script ItemMuchLightView::bob() {
    for (;;) {
        play("hato_tap.mp3");
        co_await tween(1000).y(y - 20).ease(Ease::ContinuousLoop);
    }
}

} // namespace morvane
