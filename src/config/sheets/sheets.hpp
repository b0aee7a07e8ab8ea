#pragma once

#include "config/sheets/descriptors.hpp"

namespace morvane {

// Icons. Nearly every frame bears the name that the game data gives its object, character for character.
extern const SheetDescriptor boxes_image_config;
extern const SheetDescriptor busho_icon_image_config;
extern const SheetDescriptor busho_skills_config;
extern const SheetDescriptor cut_in_for_mask_config;
extern const SheetDescriptor equipments_config;
extern const SheetDescriptor item_icon_config;
extern const SheetDescriptor jingi_icons_image_config;
extern const SheetDescriptor killer_tech_button_config;

// Still pieces of effects.
extern const SheetDescriptor slash_effect_image_config;
extern const SheetDescriptor kt1_effect_config;
extern const SheetDescriptor tap_effect_image_config;

// Animations.
extern const SheetDescriptor dust_image_config;
extern const SheetDescriptor pegion_image_config;
extern const SheetDescriptor houou_image_config;
extern const SheetDescriptor special_image_config;
extern const SoldierDescriptor zakos;

// A sequence for each tab id. It is never played: position 1 is the active look and 2 the inactive.
extern const SheetDescriptor tab_icon_character_config;

extern const BarDescriptor fighter_hp_bar_image_config;
extern const BarDescriptor hp_bar_config;
extern const BarDescriptor overwhelm_rate_bar_config;
extern const BarDescriptor mp_bar_config;

// A boss's frames are named by kind, variant and state, as in "ゴリラボス1-歩き1", and share one page.
inline constexpr SheetSet bosses{"bosses", "bosses-"};
inline constexpr SheetSet s_bosses{"bosses", "s_bosses-"};
// The generals' banners, by name.
inline constexpr SheetSet cut_in{"cut_in", "cut_in-"};

} // namespace morvane
