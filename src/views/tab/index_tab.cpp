/*
 * Draws one tab of the bottom bar and switches its look. Active and inactive change the icon's
 * position and the name's style, while greying tints the whole view and blocks touches. The two
 * are independent, so a greyed tab keeps whichever look it had.
 */
#include "views/tab/index_tab.hpp"

#include "config/sheets/sheets.hpp"
#include "libraries/display/touch.hpp"
#include "views/ui/label.hpp"

namespace morvane {

namespace {

// In the order of `Tab`.
constexpr std::array Labels{"武将", "必殺", "装備", "商店", "神器"};

constexpr Lettering NameLettering{18, Fill::Yellow1};
constexpr Color InactiveTint = Color::gray(55.0F / 255);
constexpr float BadgeInset = 20;

} // namespace

IndexTab::IndexTab(Group& parent, const Context& context, Tab id, Callback onTouched)
    : View(parent, context), plate_(newImage(*this, "tab/tab_index.png")),
      icon_(tab_icon_character_config.addSprite(*this).setSequence(nameOf(id)).at(0, -11)),
      name_(newLabel(*this, tr(Labels[static_cast<std::size_t>(id)]), NameLettering).at(0, 27)),
      attention_(newImage(*this, "attention.png").hidden()) {
    plate_.sized(IndexTabSize.width, IndexTabSize.height);
    attention_.at(IndexTabSize.width / 2 - BadgeInset, BadgeInset - IndexTabSize.height / 2);
    toInactive();
    swallowInput();
    addMultiTapListener(*this, [this, onTouched = std::move(onTouched)](const Touch&) {
        // Tested at the moment of the touch, so the listener can stay attached while the tab is
        // greyed and restored.
        if (!isBlack_)
            onTouched();
    });
}

void IndexTab::toActive() {
    icon_.showPosition(1);
    name_.tinted(White).setStyle(styleOf(NameLettering));
}

void IndexTab::toInactive() {
    icon_.showPosition(2);
    // Dark letters would drown in a dark edge.
    TextStyle style = styleOf(NameLettering);
    style.emboss.reset();
    name_.tinted(InactiveTint).setStyle(style);
}

// Also takes the badge away. `toWhite()` does not bring it back; that needs a new `updateBadge()`
// call.
void IndexTab::toBlack() {
    if (isBlack_)
        return;
    isBlack_ = true;
    tint = GreyedTint;
    updateBadge(false);
}

void IndexTab::toWhite() {
    isBlack_ = false;
    tint = White;
}

} // namespace morvane
