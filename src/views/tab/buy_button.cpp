/*
 * Builds the purchase buttons that stand at the end of the tab pages' rows. A constant table gives
 * the pictures, currency icon and text slots for each kind, and the constructor joins that look to
 * the caller's offer. The base button receives the plate and the label first; the constructor then
 * places the label and adds the icon, the price and the gain. The offer's enabled flag picks the
 * picture, styles the state lines and decides whether the action is attached.
 */
#include "views/tab/buy_button.hpp"

#include "libraries/display/touch.hpp"
#include "views/view.hpp"

namespace morvane {

namespace {

constexpr Color Yellow{1, 1, 0};

struct Slot {
    Point place;
    float anchorX = 0.5F;
    Lettering lettering;
    // Such a line is yellow while the button is enabled, and black while it is not.
    bool showsState = false;
    Emboss emboss;
};

struct BuyLook {
    const char* enabledPicture;
    const char* disabledPicture;
    const char* currency;
    Point currencyPlace;
    float currencyScale;
    Slot label;
    Slot price;
    Slot gain;
};

// In the order of `BuyKind`.
// clang-format off
constexpr BuyLook Looks[] = {
    {"tab/levelup_button.png", "tab/not_levelup_button.png", "light.png", {-58, -2}, 0.8F,
     {{70, -23}, 1, {.size = 22, .maxWidth = 140}, true},
     {{70, 1}, 1, {.size = 24, .fill = Fill::Yellow2, .maxWidth = 110}},
     {{70, 22}, 1, {.size = 15, .maxWidth = 142}, true}},
    {"tab/levelup_button.png", "tab/not_levelup_button.png", "tab/jingis/jewel.png", {-55, 0}, 0.85F,
     {{10, -27}, 0.5F, {.size = 20}, true, {{0.7F, 0.7F, 1}, Black}},
     {{70, 5}, 1, {.size = 20, .fill = Fill::Yellow2, .maxWidth = 104}}},
    {"tab/jingis/purchase_button.png", "tab/jingis/not_purchase_button.png", "tab/jingis/jewel.png", {-55, -15}, 0.75F,
     {{0, 22}, 0.5F, {.size = 30, .fill = Fill::Yellow2}},
     {{25, -15}, 0.5F, {.size = 20, .fill = Fill::Yellow2, .maxWidth = 104}}},
    {"tab/red_button_frame.png", "tab/gray_button_frame.png", "crystal.png", {-20, -30}, 0.8F,
     {{0, 5}, 0.5F, {.size = 30, .fill = Fill::Yellow2}},
     {{20, -25}, 0.5F, {.size = 20, .maxWidth = 110}}},
};
// clang-format on

const BuyLook& lookOf(BuyKind kind) {
    // The kind indexes the table unchecked, so both must keep the same order and length: `Shop`,
    // the fourth kind, reads `Looks[3]`.
    return Looks[static_cast<std::size_t>(kind)];
}

// Called while the base class is being initialised, so it works from its arguments alone and
// touches no member of the button.
ButtonLook plateOf(BuyKind kind, const Offer& offer) {
    const BuyLook& look = lookOf(kind);
    Lettering lettering = look.label.lettering;
    lettering.face = offer.labelFace;
    return {offer.isEnabled ? look.enabledPicture : look.disabledPicture, lettering};
}

void fitInto(const Slot& slot, Text& text, bool isEnabled) {
    text.at(slot.place).anchored(slot.anchorX, 0.5F);
    // Other slots keep the fill that their lettering gave them, whether enabled or not.
    if (!slot.showsState)
        return;
    TextStyle style = text.style();
    style.color = isEnabled ? Yellow : Black;
    style.emboss = isEnabled ? std::optional(slot.emboss) : std::nullopt;
    text.setStyle(std::move(style));
}

} // namespace

BuyButton::BuyButton(Group& parent, BuyKind kind, const Offer& offer, Callback action)
    : Button(parent, plateOf(kind, offer), offer.label), price(offer.price) {
    const BuyLook& look = lookOf(kind);
    isEnabled = offer.isEnabled;
    fitInto(look.label, label, isEnabled);
    if (offer.hasCurrency)
        newImage(*this, look.currency).at(look.currencyPlace).scaled(look.currencyScale);

    Lettering priceLettering = look.price.lettering;
    priceLettering.face = offer.priceFace;
    fitInto(look.price, newLabel(*this, offer.price, priceLettering), isEnabled);
    // Only the `LevelUp` look sets a place for the gain, so offers of the other kinds should leave
    // it empty.
    if (!offer.gain.empty())
        fitInto(look.gain, newLabel(*this, offer.gain, look.gain.lettering), isEnabled);

    if (isEnabled)
        addBound(*this, std::move(action));
}

} // namespace morvane
