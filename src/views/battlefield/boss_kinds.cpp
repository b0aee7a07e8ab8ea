/*
 * Holds the looks of the bosses as two constant tables, small and big, from which `BossView` draws
 * a row and a variant. The big kinds have a back part and the small ones have none, and
 * `BossFigure` chooses its set of sheets by that. Each row needs frames for every variant number
 * up to the limit of its table.
 */
#include "views/battlefield/boss_kinds.hpp"

namespace morvane {

namespace {

// The point by which a back part is held.
constexpr Point Top{0.5F, 0.2F};
// The anchor is also the pivot, so a part held here spins in place.
constexpr Point Middle{0.5F, 0.5F};
// Held near its lower end, a part sways with its upper end.
constexpr Point Foot{0.5F, 0.8F};
constexpr bool Spins = true;

// clang-format off
constexpr BossKind SmallKinds[] = {
    {"槍", 0, -5},
    {"ナタ", 10, -5},
    {"剣", -2, -5},
    {"馬", 7, 0},
};

// Each row gives name, x, tilt and back part; the part has its anchor, then two places for the
// normal size and two for the large. In the first row the part sinks from y -150 to -140 on the
// second walk frame, since y grows downward.
constexpr BossKind BigKinds[] = {
    {"兵士ボス", -15, -5, BossBackPart{Top, {{-15, -150}, {-15, -140}}, {{-15, -220}, {-15, -210}}}},
    {"ゴリラボス", 0, -5, BossBackPart{Top, {{0, -180}, {10, -170}}, {{0, -260}, {10, -250}}}},
    {"デブボス", 0, -5, BossBackPart{Top, {{0, -185}, {-5, -175}}, {{0, -270}, {-5, -260}}}},
    {"羽衣デブ", 0, -5, BossBackPart{Top, {{0, -180}, {0, -170}}, {{0, -250}, {0, -250}}}},
    {"三蔵ボス", 17, -5, BossBackPart{Top, {{17, -200}, {17, -190}}, {{17, -300}, {17, -290}}}},
    {"扇子お面", 0, -5, BossBackPart{Top, {{0, -180}, {0, -170}}, {{0, -250}, {0, -240}}}},
    {"虎人間", 0, -5, BossBackPart{Top, {{0, -180}, {0, -170}}, {{0, -260}, {0, -250}}}},
    {"馬将軍ボス", 0, 5, BossBackPart{Top, {{0, -190}, {0, -180}}, {{0, -260}, {0, -250}}}},
    {"細身おじさん", 0, 5, BossBackPart{Top, {{0, -230}, {0, -220}}, {{0, -320}, {0, -310}}}},
    {"龍人ボス", 0, -5, BossBackPart{{0.4F, 0.8F}, {{0, -30}, {0, -20}}, {{0, -60}, {0, -50}}}},
    {"旗将軍", 0, -5, BossBackPart{Foot, {{0, -60}, {0, -50}}, {{0, -120}, {0, -110}}}},
    {"蛇人間", 0, -5, BossBackPart{Foot, {{0, -30}, {0, -20}}, {{30, -60}, {30, -50}}}},
    {"剣おじさん", 0, -5, BossBackPart{Foot, {{0, -50}, {0, -40}}, {{0, -80}, {0, -70}}}},
    {"女帝ボス", 0, 0, BossBackPart{{0.5F, 0.42F}, {{0, -150}, {0, -140}}, {{0, -210}, {0, -200}}, Spins}},
    {"坊主ボス", 0, 0, BossBackPart{Middle, {{0, -130}, {0, -120}}, {{0, -170}, {0, -160}}, Spins}},
    {"始皇帝ボス", 0, 0, BossBackPart{Middle, {{0, -100}, {0, -90}}, {{0, -140}, {0, -130}}, Spins}},
    {"槍おじさん", 0, 0, BossBackPart{Middle, {{0, -90}, {0, -80}}, {{0, -120}, {0, -110}}, Spins}},
    {"兵馬俑ボス", 15, -5, BossBackPart{Top, {{15, -180}, {15, -170}}, {{15, -260}, {15, -250}}}},
};
// clang-format on

} // namespace

std::span<const BossKind> smallBossKinds() {
    // The table lasts as long as the program, so a pointer to a row may be kept, as `BossView`
    // does.
    return SmallKinds;
}

std::span<const BossKind> bigBossKinds() {
    return BigKinds;
}

} // namespace morvane
