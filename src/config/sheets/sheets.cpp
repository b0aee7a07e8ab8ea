/*
 * Defines the constant descriptors that tie each picture to its animation sequences or bar slices.
 * Nothing is loaded here: a descriptor holds only names, which are looked up when a sprite, frame
 * or bar is asked for, so a misspelt one does not show until then.
 */
#include "config/sheets/sheets.hpp"

namespace morvane {

namespace {

// The frames are the prefix with 1 and 2 added: "鳩" gives "鳩1" and "鳩2". The sequence name is the
// same for every bird.
Sequence flapping(const std::string& bird) {
    return {"羽ばたき", {bird + "1", bird + "2"}, 500, 0};
}

// One still frame for each number: "2" gives the sequence "dust2" with the frame "土煙-2".
Sequence dust(const std::string& number) {
    return {"dust" + number, {"土煙-" + number}, 1, 1};
}

// The two frames are looks of one tab, the active one first: "shop" gives "shop/active" and
// "shop/inactive".
Sequence tabLooks(const std::string& tab) {
    return {tab, {tab + "/active", tab + "/inactive"}};
}

} // namespace

// The descriptors with a picture alone have no sequences and serve for frames taken by name.
const SheetDescriptor boxes_image_config{"boxes.png"};
const SheetDescriptor busho_icon_image_config{"busho_icon.png"};
const SheetDescriptor busho_skills_config{"busho_skills.png"};
const SheetDescriptor cut_in_for_mask_config{"cut_in_for_mask.png"};
const SheetDescriptor equipments_config{"equipments.png"};
const SheetDescriptor item_icon_config{"item_icon.png"};
const SheetDescriptor jingi_icons_image_config{"jingi_icons.png"};
const SheetDescriptor killer_tech_button_config{"killer_tech_button.png"};

const SheetDescriptor slash_effect_image_config{"slash_effects.png"};
const SheetDescriptor kt1_effect_config{"killer_tech_1_effects.png"};
const SheetDescriptor tap_effect_image_config{"tap_effects.png"};

const SheetDescriptor dust_image_config{"dusts.png", {dust("1"), dust("2"), dust("3")}};
const SheetDescriptor pegion_image_config{"pegion.png", {flapping("鳩")}};
const SheetDescriptor houou_image_config{"houou.png", {flapping("鳳凰")}};
// The prefix brings its own hyphen, so the frames are "houou2-1" and "houou2-2".
const SheetDescriptor special_image_config{"special.png", {flapping("houou2-")}};
// The inner braces fill the `SheetDescriptor` base. The sequences stay empty, as `getSequenceInfo`
// makes them for each kind.
const SoldierDescriptor zakos{{"zakos.png"}};

// One sequence for each tab, so a tab is chosen by its sequence name.
const SheetDescriptor tab_icon_character_config{"tab_icons.png",
                                                {tabLooks("characters"), tabLooks("equipments"),
                                                 tabLooks("killer_techs"), tabLooks("shop"),
                                                 tabLooks("jingis")}};

// Bars that give only the picture keep the default slice names, from "outer_left" to
// "inner_right".
const BarDescriptor fighter_hp_bar_image_config{{"fighter_hp.png"}};
const BarDescriptor hp_bar_config{{"boss_hp.png"}};
const BarDescriptor overwhelm_rate_bar_config{{"overwhelm_rate_bar.png"}};
// This sheet names its slices differently, so both sets are given, the outer before the inner and
// each from left to right.
const BarDescriptor mp_bar_config{{"mp_bar.png"},
                                  {"メーター背景左端", "メーター背景中央", "メーター背景右端"},
                                  {"メーター中身左端", "メーター中身中央", "メーター中身右端"}};

} // namespace morvane
