/*
 * Plays a delivery as one script: the view glides in with phoenix and box, the box drops, shakes
 * and bursts, then the callback runs and the view removes itself.
 */
#include "views/effects/fast_pegion.hpp"

#include "config/sheets/sheets.hpp"
#include "libraries/anim/anim.hpp"
#include "libraries/display/emitter.hpp"
#include "libraries/display/shake.hpp"

namespace morvane {

FastPegionView::FastPegionView(Group& parent, const Context& context, Callback onArrive)
    : View(parent, context), shade_(newCover(parent, Color::gray(0, 0.8F), 0)) {
    run(deliver(std::move(onArrive)));
}

Script FastPegionView::deliver(Callback onArrive) {
    Image& box = add<Image>(boxes_image_config.frame(display(), "必殺技")).at(-10, 30);
    Group& phoenix = add<Group>();
    newEmitterFromJsonFile(phoenix, "houou.json").at(0, 30);
    special_image_config.addSprite(phoenix).play();

    shade_->tween(500).alpha(0.8F);
    play("get_houou_soubi.mp3");
    co_await at(W / 2, -400).tween(1000).x(0).y(-300).ease(Ease::InOutQuad);

    // Not awaited, so the phoenix is still flying off while the box falls in half its time.
    phoenix.tween(1000).to({-1.2F * W, 200}).ease(Ease::InOutQuad);
    co_await box.tween(500).y(200);

    wobble(box, 50, -8, &Node::rotation);
    co_await wait(500);
    box.cancelTweens();

    // The picture swells for 300 ms while the box fades for 500. Just the fade is awaited, so the
    // callback comes 500 ms after the burst begins.
    newImage(*this, "effect/rare.png").at(box.position()).scaled(0.01F).tween(300).scale(10);
    co_await box.tween(500).alpha(0);

    play("get_soubi.mp3");
    onArrive();
    remove();
}

// The shade lies beside the view, to linger a moment after it.
void FastPegionView::onRemove() {
    // The shade is the parent's child, so it may have gone before this view does.
    if (shade_)
        shade_->tween(150).alpha(0).thenRemove();
}

} // namespace morvane
