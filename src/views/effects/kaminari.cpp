/*
 * Adds a lightning bolt and a caption that springs up, then fades both out together.
 */
#include "views/effects/kaminari.hpp"

#include "views/effects/lightning.hpp"
#include "views/ui/label.hpp"

namespace morvane {

namespace {

constexpr Bolt BossBolt{.picture = "open/lighting1_perple.png",
                        .point = {0, -50},
                        .flash = Color::bytes(153, 50, 204),
                        .widthScale = 1.5F,
                        .alpha = 0.8F};

} // namespace

KaminariView::KaminariView(Group& parent, const Context& context, Callback onStrike) : View(parent, context) {
    add<Lightning>(context, BossBolt, std::move(onStrike));
    Text& caption = newLabel(*this, tr("戦闘"), {.size = 130, .face = Face::Brush}).at(0, -300).scaled(0.01F);
    caption.tween(100).scale(1).ease(Ease::OutBack);
    // The view fades from 300 to 400 ms, and the lightning in it strikes at 100 + 100 = 200. With
    // a delay under 100 the view would go before onStrike runs.
    tween(100).delay(300).alpha(0).thenRemove();
}

} // namespace morvane
