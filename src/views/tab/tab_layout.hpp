#pragma once

#include "config/config.hpp"
#include "models/names.hpp"
#include "platform/display/geometry.hpp"

namespace morvane {

enum class Tab { Characters, KillerTechs, Equipments, Shop, Jingis };
template <>
inline constexpr auto EnumNames<Tab> =
    std::array{"characters", "killer_techs", "equipments", "shop", "jingis"};

// The content y of the bar's origin, which is also that of the open panel and its pages.
inline constexpr float BarTop = CENTER_Y + 40;

// From the bar's origin.
inline constexpr float IndexRowTop = 449;
inline constexpr float ListTop = 120;
inline constexpr float ListBottom = 450;
inline constexpr Point HintIconPlace{W - 230, 75};

inline constexpr Size IndexTabSize{128, 80};
inline constexpr float RowHeight = 100;
// From a row's top left corner.
inline constexpr Point RowButtonPlace{W - 100, RowHeight / 2};

// The two below are in content coordinates, for whatever must lie exactly over a control.

constexpr Point indexTabCenter(Tab tab) {
    return {(static_cast<float>(tab) + 0.5F) * IndexTabSize.width,
            BarTop + IndexRowTop + IndexTabSize.height / 2};
}

// On the open panel, in a list that has not been scrolled. Rows count from 0.
constexpr Point rowButtonCenter(int row) {
    return {RowButtonPlace.x, BarTop + ListTop + static_cast<float>(row) * RowHeight + RowButtonPlace.y};
}

} // namespace morvane
