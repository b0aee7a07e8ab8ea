/*
 * Lists the fighter's pieces of one part, highest level first, each row with an icon, texts and a
 * button to wear the piece. resetEquipment throws the rows away and builds them again from the
 * model, while reloadData only has the present rows drawn anew. A row is drawn by drawRow from its
 * own copy of the piece, and asks the fighter at that moment whether the piece is worn.
 */
#include "views/tab/one_equipment.hpp"

#include "config/sheets/sheets.hpp"
#include "libraries/display/touch.hpp"
#include "models/fighter.hpp"
#include "views/navigator.hpp"
#include "views/ui/button.hpp"
#include "views/ui/effect_texts.hpp"

namespace morvane {

namespace {

// The list reaches 125 to either side of this centre, from y 195 to 445, so two and a half rows of
// 100 fit in view.
constexpr float ListCenter = 320;
constexpr float ListHeight = 250;
constexpr float TextLeft = CENTER_X - 210;
constexpr float UpperLine = 32;
constexpr float LowerLine = 70;

// In the order of `Rarity`.
constexpr std::array NameFills{Fill::Plain, Fill::Silver3, Fill::Yellow2};

} // namespace

OneEquipmentPage::OneEquipmentPage(Group& parent, const Context& context, Fighter& fighter,
                                   EquipmentPart part)
    : TabPage(parent, context, fighter), part_(part),
      list_(add<TabList>(ListCenter - ListHeight / 2, ListCenter + ListHeight / 2)),
      emptyNote_(newLabel(*this, tr("装備を所持していません"), {30}).at(CENTER_X, 300)) {
    resetEquipment();
}

void OneEquipmentPage::resetEquipment() {
    // Someone who is selling piece after piece far down the list should stay there.
    const float offset = list_.offset();
    // The offset is read before the rows go and set again once they are back, because an emptied
    // list has no place to keep.
    list_.deleteAllRows();
    // This reorders the fighter's own collection, not a copy. Being stable, it leaves pieces of
    // equal level in the order they had, so they do not swap places between rebuilds.
    std::ranges::stable_sort(fighter.ownedEquipments, std::greater(), &Equipment::level);
    for (const Equipment& equipment : fighter.ownedEquipments) {
        if (equipment.part == part_)
            addEquipment(equipment);
    }
    list_.scrollTo(offset);
    emptyNote_.isVisible = list_.numRows() == 0;
}

void OneEquipmentPage::addEquipment(const Equipment& equipment) {
    // The piece is captured by value: the row may be drawn after the collection was sorted or
    // shrunk, when a reference would lead to another piece or to none.
    RowOptions options =
        makeRow(std::to_string(equipment.id), [this, equipment](Group& row) { drawRow(row, equipment); });
    options.lineColor = Transparent;
    list_.insertRow(std::move(options));
}

void OneEquipmentPage::drawRow(Group& row, const Equipment& equipment) {
    addIcon(row, equipment);
    newRowText(row, tr(equipment.name), {TextLeft, UpperLine},
               {.size = 25, .fill = NameFills[static_cast<std::size_t>(equipment.rarity)], .maxWidth = 202});
    newRowText(row, "Lv." + std::to_string(equipment.level), {CENTER_X, UpperLine},
               {.size = 25, .face = Face::Brush, .maxWidth = 136});
    newRowText(row, describeEffect(context.translation, equipment), {TextLeft, LowerLine},
               {.size = 20, .maxWidth = 348});
    addEquipButton(row, equipment);
}

void OneEquipmentPage::addIcon(Group& row, const Equipment& equipment) {
    Group& icon = row.add<Group>().at(CENTER_X - 270, RowHeight / 2);
    newImage(icon, "tab/equipment/equipment_back.png");
    icon.add<Image>(equipments_config.frame(display(), equipment.name)).scaled(0.2F);
    addMultiTapListener(icon, [this, equipment](const Touch&) {
        context.navigator.showOwnedEquipment(equipment, guard([this] { resetEquipment(); }));
    });
}

void OneEquipmentPage::addEquipButton(Group& row, const Equipment& equipment) {
    // This is fixed when the row is drawn, whereas wear asks again at the press. A piece put on
    // since then is therefore equipped without the sound.
    const bool isWorn = fighter.isEquipping(equipment);
    const ButtonLook look{isWorn ? "tab/equipment/equip_button.png" : "tab/equipment/not_equip_button.png",
                          {35, isWorn ? Fill::Yellow2 : Fill::Plain},
                          {0, -3},
                          {1.2F, 1.2F}};
    const auto wear = [this, equipment] {
        if (!fighter.isEquipping(equipment))
            playButtonSound();
        fighter.equip(equipment);
    };
    row.add<Button>(look, tr(isWorn ? "装備済" : "装備"))
        .at(CENTER_X + 230, RowHeight / 2)
        .onPress(wear, Trigger::Release);
}

} // namespace morvane
