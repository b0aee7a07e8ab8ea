/*
 * Finds the texts a player could see, and picks one of them by its wording. visibleTexts() gathers
 * them in the order in which the display visits its nodes. Both searches go through that list from
 * its end, so the last visited of several equal texts wins, and they return null if none fits.
 */
#include "playtest/visible_texts.hpp"

#include "platform/display/display.hpp"
#include "platform/display/input.hpp"
#include "platform/display/text.hpp"

namespace morvane {

namespace {

bool isClipped(const Node& node, Point point) {
    for (const Group* above = node.parent(); above; above = above->parent()) {
        // Only containers clip here, and a single one that leaves the point out is enough.
        if (dynamic_cast<const Container*>(above) && !above->contentBounds().contains(point))
            return true;
    }
    return false;
}

} // namespace

std::vector<const Text*> visibleTexts(Display& display) {
    std::vector<const Text*> texts;
    display.visit([&](Node& node) {
        const auto* text = dynamic_cast<const Text*>(&node);
        if (!text || text->text().empty() || !text->isShowing())
            return;
        const Rect box = text->contentBounds();
        // Only the centre is tested, so a text partly over the edge still counts.
        if (box.width() > 0 && display.content().contains(box.center()) && !isClipped(*text, box.center()))
            texts.push_back(text);
    });
    return texts;
}

const Text* findVisibleText(Display& display, std::string_view wanted) {
    const auto texts = visibleTexts(display);
    const auto found = std::ranges::find(texts.rbegin(), texts.rend(), wanted, &Text::text);
    return found == texts.rend() ? nullptr : *found;
}

bool isReachable(const Input& input, const Text& text) {
    // Whatever would take a touch at the text's centre must contain the text, so one covered by
    // another target is not reachable.
    const Node* target = input.findTarget(text.contentBounds().center());
    return target && text.isWithin(*target);
}

const Text* findReachableText(Display& display, const Input& input, std::string_view wanted) {
    const auto texts = visibleTexts(display);
    const auto found = std::ranges::find_if(texts.rbegin(), texts.rend(), [&](const Text* text) {
        return text->text() == wanted && isReachable(input, *text);
    });
    return found == texts.rend() ? nullptr : *found;
}

} // namespace morvane
