/*
 * Keeps eight ranks of soldiers on an endless march from the horizon to the foreground. Each rank
 * runs one tween to the near end, then jumps back to the far end, goes behind the others and sets
 * out again. The ranks start at staggered points of that path, so they reach the near end at even
 * intervals. The view passes its orders on to the ranks, which are its children and are held by
 * plain pointers in `lines_`.
 */
#include "views/battlefield/back_enemy.hpp"

#include "config/config.hpp"
#include "config/sheets/sheets.hpp"

namespace morvane {

namespace {

constexpr int LineCount = 8;
constexpr std::array SoldierOffsets{-32.0F, 0.0F, 32.0F};
constexpr float FarY = -20;
constexpr float FarScale = 0.1F;
constexpr float NearY = 120;
constexpr Milliseconds PassTime = 20'000;

} // namespace

// Three soldiers abreast, who come nearer and then start again from afar.
class BackEnemyView::Rank : public Group {
public:
    // `share` of its first pass is still to go.
    Rank(Group& parent, int kind, float share) : Group(parent), timeToMove_(PassTime * share) {
        // With a share of 1/8, progress is 7/8, which InQuad turns into about 0.77: the rank
        // starts at y 87, scale 0.79.
        place(eased(Ease::InQuad, 1 - share));
        addSoldiers(kind);
    }

    void move() {
        walk();
        // A march that was stopped midway is resumed, not made anew, so it keeps its remaining
        // time.
        if (march_.isActive())
            march_.resume();
        else
            march_ =
                tween(timeToMove_).y(NearY).scale(1).ease(Ease::InQuad).then([this] { startOver(); }).task();
    }

    void stop() {
        march_.pause();
        for (Sprite* soldier : soldiers_)
            soldier->pause();
    }

    // The march tween is on the rank, not on its soldiers, so swapping them disturbs neither place
    // nor timing.
    void changeType(int kind) {
        removeChildren();
        addSoldiers(kind);
        walk();
    }

private:
    void place(float progress) { at(0, mix(FarY, NearY, progress)).scaled(mix(FarScale, 1.0F, progress)); }

    void addSoldiers(int kind) {
        for (std::size_t i = 0; i < soldiers_.size(); ++i)
            soldiers_[i] = &zakos.addSprite(*this, kind).at(SoldierOffsets[i], 0);
    }

    void walk() {
        for (Sprite* soldier : soldiers_)
            soldier->play();
    }

    void startOver() {
        timeToMove_ = PassTime;
        place(0);
        // The rank is now the furthest, so the others must be drawn over it.
        toBack();
        move();
    }

    Milliseconds timeToMove_;
    Task march_;
    std::array<Sprite*, SoldierOffsets.size()> soldiers_{};
};

BackEnemyView::BackEnemyView(Group& parent, int kind) : Container(parent, 100, 300) {
    at(0, -H / 4);
    addLines(kind);
}

void BackEnemyView::moveLines() {
    for (Rank* line : lines_)
        line->move();
}

void BackEnemyView::stopLines() {
    for (Rank* line : lines_)
        line->stop();
}

void BackEnemyView::changeType(int kind) {
    for (Rank* line : lines_)
        line->changeType(kind);
}

void BackEnemyView::reset(int kind) {
    removeChildren();
    lines_.clear();
    addLines(kind);
    moveLines();
}

void BackEnemyView::addLines(int kind) {
    // Furthest first, so that nearer ranks are drawn over it. The shares run from 8/8 to 1/8,
    // which gives first passes of 20,000 down to 2,500 ms.
    for (int line = LineCount; line >= 1; --line)
        lines_.push_back(&add<Rank>(kind, static_cast<float>(line) / LineCount));
}

} // namespace morvane
