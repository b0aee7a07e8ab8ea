/*
 * Drops a bolt in 100 ms, then brightens a flash for another 100, after which the callback, the
 * second thunder and the removal follow in that order.
 */
#include "views/effects/lightning.hpp"

namespace morvane {

Lightning::Lightning(Group& parent, const Context& context, const Bolt& bolt, Callback onStrike)
    : View(parent, context) {
    play("busho_open_thunder.mp3");
    // Anchored at its bottom edge, so the bolt's foot comes down on the point.
    Image& stroke = newImage(*this, bolt.picture).anchored(0.5F, 1).scaled(bolt.widthScale, 1);
    stroke.at(bolt.point.x, -600).faded(0).tween(100).y(bolt.point.y).alpha(bolt.alpha);

    Image& flash = newImage(*this, "open/lighting2.png").at(bolt.point).tinted(bolt.flash).faded(0);
    flash.tween(100).delay(100).alpha(1).then(std::move(onStrike)).then([this] {
        play("busho_open_thunder2.mp3");
        remove();
    });
}

} // namespace morvane
