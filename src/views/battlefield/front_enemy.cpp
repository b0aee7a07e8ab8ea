/*
 * Keeps the enemy's soldiers in three row groups and turns a hit into a number of losses for each
 * row. The chosen soldiers then fly off and add their own replacements to the same row, so for a
 * while a row holds both the thrown and the standing. `rows_` doubles as the sign that the
 * formation is shown: while it is empty, hits and marching orders find nobody.
 */
#include "views/battlefield/front_enemy.hpp"

#include "config/sheets/sheets.hpp"
#include "platform/core/random.hpp"
#include "views/battlefield/soldier.hpp"

#include <cmath>

namespace morvane {

namespace {

constexpr std::size_t RowCount = 3;
// More than any row has standing, so as a limit it takes the whole row.
constexpr int Everyone = 12;

struct Post {
    std::size_t row;
    SoldierSlot slot;
};

// From the back row to the front.
// clang-format off
constexpr Post Formation[] = {
    {0, {{-40, 110}, -10}}, {0, {{0, 110}}}, {0, {{40, 110}, 10}},
    {1, {{-60, 150}, -10}}, {1, {{-20, 150}}}, {1, {{20, 150}}}, {1, {{60, 150}, 10}},
    {2, {{-100, 170}, -10}}, {2, {{-50, 170}, -10}}, {2, {{0, 170}}}, {2, {{50, 170}, 10}}, {2, {{100, 170}, 10}},
};
// clang-format on

// Those of the four slashes in the order of `Motion`, and one that only a general's strike takes.
constexpr ThrowDirection Directions[] = {{-70, false}, {70, false}, {-30, true}, {30, true}, StraightUp};

struct Toll {
    double shareAbove;
    int count;
};

// Must run from the largest share down, as the first one exceeded decides. 50 points of 200 HP is
// 0.25, which passes 0.2 and gives 4 for each row.
constexpr Toll Tolls[] = {{0.4, Everyone}, {0.3, 5}, {0.2, 4}, {0.1, 3}, {0.02, 2}, {0.01, 1}};

// While a tap deals a few points, a soldier falls for each; later the share of the enemy's HP decides.
std::array<int, RowCount> lossesOfRows(double damage, double maxHp) {
    const double points = std::floor(damage);
    if (points < 13) {
        const int n = static_cast<int>(points);
        return {std::min(n, 5), n > 8 ? 4 : std::max(n - 5, 0), std::max(n - 8, 0)};
    }
    for (const auto& [shareAbove, count] : Tolls) {
        if (points / maxHp > shareAbove)
            return {count, count, count};
    }
    return {};
}

int throwPower(double damage, double maxHp) {
    // 50 of 200 HP gives 2.5, rounded up to 3. Comparing before the cast keeps an oversized
    // quotient out of the int.
    const double power = std::ceil(damage / maxHp * MaxThrowPower);
    return power < MaxThrowPower ? static_cast<int>(power) : MaxThrowPower;
}

Soldier& soldierOf(const Group& row, std::size_t index) {
    // Holds because nothing but soldiers is ever added to a row.
    return static_cast<Soldier&>(row.child(index));
}

// Up to `count` of those who stand, going round the row from the one at `first`.
std::vector<Soldier*> standing(const Group& row, int count = Everyone, std::size_t first = 0) {
    std::vector<Soldier*> found;
    for (std::size_t i = 0; i < row.numChildren() && std::ssize(found) < count; ++i) {
        // The index wraps: from 3 in a row of five it visits 3, 4, 0, 1, 2. An empty row ends the
        // loop before the remainder is taken.
        if (Soldier& soldier = soldierOf(row, (first + i) % row.numChildren()); !soldier.isBlowing())
            found.push_back(&soldier);
    }
    return found;
}

} // namespace

FrontEnemyView::FrontEnemyView(Group& parent, const Context& context, int type)
    : View(parent, context), type_(type), dust_(add<Image>(dust_image_config.frame(display(), "土煙-2"))
                                                    .sized(99, 17)
                                                    .scaled(2)
                                                    .at(0, 150)
                                                    .faded(0)),
      formation_(add<Group>()) {
    at(0, -H / 4).faded(0);
    isInert = true;
}

void FrontEnemyView::appear() {
    if (!rows_.empty())
        return;
    // The last formation may still be waiting for its fade, which would hide this one too.
    cancelTweens();
    formation_.removeChildren();

    while (rows_.size() < RowCount)
        rows_.push_back(&formation_.add<Group>());
    // The type is read here, and replacements copy it from the soldier they follow, so
    // `changeType` shows at the next formation.
    for (const Post& post : Formation)
        rows_[post.row]->add<Soldier>(post.slot, type_);
    tween(100).alpha(1);
    flowDust();
}

void FrontEnemyView::disappear() {
    if (rows_.empty())
        return;
    // Cleared at once so that hits stop finding soldiers, while the groups themselves stay on
    // screen until the fade ends at 600 ms.
    rows_.clear();
    tween(100).delay(500).alpha(0).then([this] { formation_.removeChildren(); });
    stopDustFlowing();
}

void FrontEnemyView::loseHp(Motion motion, bool isCritical, double damage, double maxHp) {
    if (motion == Motion::None)
        return;
    // Drawn once per hit, so all rows are thrown the same way. A named motion serves directly as
    // an index into the table.
    const ThrowDirection direction =
        motion == Motion::Random ? random().pick(Directions) : Directions[static_cast<std::size_t>(motion)];
    const auto losses = lossesOfRows(damage, maxHp);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (losses[i] <= 0)
            continue;
        const auto first = static_cast<std::size_t>(random().between(1, losses[i]));
        // `standing` finishes its list before the first throw. Walking the row itself while
        // throwing would meet the replacements, which join it as the loop runs, and could throw
        // them too.
        for (Soldier* soldier : standing(*rows_[i], losses[i], first))
            soldier->knockOut(direction, throwPower(damage, maxHp), isCritical);
    }
}

void FrontEnemyView::windUp() {
    for (const Group* row : rows_) {
        for (Soldier* soldier : standing(*row))
            soldier->windUp();
    }
}

void FrontEnemyView::walk() {
    for (const Group* row : rows_) {
        for (std::size_t i = 0; i < row->numChildren(); ++i)
            soldierOf(*row, i).walk();
    }
}

void FrontEnemyView::stopWalking() {
    for (const Group* row : rows_) {
        for (std::size_t i = 0; i < row->numChildren(); ++i)
            soldierOf(*row, i).stopWalking();
    }
}

// One round takes 2000 ms and ends by calling this again. Halting first keeps two loops from
// running on the same image.
void FrontEnemyView::flowDust() {
    stopDustFlowing();
    dust_.xScale = 2;
    dust_.tween(1000).alpha(1).xScale(2.5F);
    dust_.tween(1000).delay(1000).alpha(0).xScale(2.7F).then([this] { flowDust(); });
}

} // namespace morvane
