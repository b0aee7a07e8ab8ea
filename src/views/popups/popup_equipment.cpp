/*
 * Shows one piece of equipment in either of two ways, chosen by whether a sale callback was given.
 * A piece for sale gets a button that leads through offerSale, a confirmation, the fighter's sale
 * and at last the callback; a find gets fading captions and the opening animation instead. The
 * popup keeps its own copy of the piece for the whole exchange.
 */
#include "views/popups/popup_equipment.hpp"

#include "config/sheets/sheets.hpp"
#include "libraries/format.hpp"
#include "models/fighter.hpp"
#include "platform/display/widgets/alerts.hpp"
#include "views/ui/effect_texts.hpp"

namespace morvane {

namespace {

// In the order of `Rarity`.
constexpr const char* Stars[] = {"★", "★★", "★★★"};

constexpr Point PicturePlace{0, -70};

} // namespace

EquipmentPopup::EquipmentPopup(Group& parent, const Context& context, Equipment equipment, Callback onSold)
    : PossessionPopup(parent, context, "equipment_popup.jpg"), equipment_(std::move(equipment)),
      onSold_(std::move(onSold)) {
    addDetails();
    if (onSold_) {
        const ButtonLook look{"btn/Small_silver_btn.png", {35}, {0, -5}};
        card.add<Button>(look, tr("売却")).at(0, 315).onPress([this] { offerSale(); });
    } else {
        fadeCaptionsLater();
        popIn();
    }
}

void EquipmentPopup::addDetails() {
    // The rays are added before the picture, so the picture lies over them; both share one centre,
    // and the rays make a full turn every 30 seconds.
    Image& rays =
        newImage(artwork, "effect/" + std::string(nameOf(equipment_.rarity)) + ".png").at(PicturePlace);
    rays.tween(30'000).rotation(360).forever();
    artwork.add<Image>(equipments_config.frame(display(), equipment_.name)).at(PicturePlace).scaled(0.9F);

    addName(-305, equipment_.name, 40);
    const Lettering gold{.size = 40, .fill = Fill::Yellow1, .maxWidth = 160};
    addCaption({-180, 90}, "Lv. " + std::to_string(equipment_.level), gold);
    // The rarity's value is the index, so 0 gives one star and 2 gives three; a new rarity needs
    // an entry here.
    addCaption({0, 90}, Stars[static_cast<std::size_t>(equipment_.rarity)], gold);
    addCaption({-200, 180}, tr("効果"), {28});
    addCaption({-120, 180}, nameEffect(context.translation, equipment_), {.size = 28, .maxWidth = 360});
}

void EquipmentPopup::offerSale() {
    // Whether the piece is worn is asked at each press, since a worn piece may not be sold.
    if (context.fighter.isEquipping(equipment_)) {
        context.alerts.show({"", formatText(tr("%s は装備しています"), tr(equipment_.name))});
        return;
    }
    askToPart(formatText(tr("英傑石が%d個手に入ります"), equipment_.getSellPrice()), {"売る", "閉じる"},
              [this] {
                  context.fighter.sellEquipment(equipment_);
                  // Called after the sale, so the listener finds the fighter without the piece.
                  onSold_();
              });
}

} // namespace morvane
