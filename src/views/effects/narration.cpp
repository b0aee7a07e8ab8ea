/*
 * Raises a trembling caption, holds it, swells it to five times its size and calls back.
 */
#include "views/effects/narration.hpp"

#include "libraries/display/shake.hpp"
#include "libraries/format.hpp"
#include "views/ui/label.hpp"

namespace morvane {

NarrationView::NarrationView(Group& parent, const Context& context, const std::string& busho, Callback onDone)
    : View(parent, context) {
    Text& text = newLabel(*this, formatText(tr("%sの記憶が流れ込む"), busho),
                          {.size = 40, .face = Face::Brush, .maxWidth = W - 40});
    run(narrate(text, std::move(onDone)));
}

Script NarrationView::narrate(Node& text, Callback onDone) {
    at(0, -100).tween(300).y(-200);
    // The text trembles inside the view while the view itself rises, so the two y motions add up
    // instead of fighting over one property.
    wobble(text, 300, -2, &Node::y);
    co_await wait(1300);
    text.cancelTweens();

    co_await tween(300).alpha(0.1F).scale(5);
    // The caller acts while the faint, swollen caption still covers the change for 100 ms.
    onDone();
    co_await wait(100);
    remove();
}

} // namespace morvane
