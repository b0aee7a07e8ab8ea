#pragma once

#include "platform/display/geometry.hpp"

#include <span>

namespace morvane {

// The wings, banners or halo behind a big boss.
struct BossBackPart {
    // Where it stands for each of the two frames of the walk.
    using Positions = Point[2];

    Point anchor;
    Positions normal;
    Positions large;
    bool isRound = false; // spins rather than sways
};

// How one kind of boss is put together. Its frames are named by kind and variant: "ゴリラボス1-歩き1".
struct BossKind {
    const char* name;
    float x;
    float tilt; // degrees that a hit knocks it over by
    std::optional<BossBackPart> backPart = {};
};

inline constexpr int SmallBossVariants = 3;
inline constexpr int BigBossVariants = 2;

std::span<const BossKind> smallBossKinds();
std::span<const BossKind> bigBossKinds();

} // namespace morvane
