#pragma once

#include "platform/display/group.hpp"

namespace morvane {

// The endless column of soldiers that marches in from the horizon. It stands still until it is first moved.
class BackEnemyView : public Container {
public:
    // Soldier kinds count from 1 to `zakos.KindCount`.
    BackEnemyView(Group& parent, int kind);

    void moveLines();
    void stopLines();
    // The soldiers change where they stand.
    void changeType(int kind);
    // A new column, already marching.
    void reset(int kind);

private:
    class Rank;

    void addLines(int kind);

    std::vector<Rank*> lines_;
};

} // namespace morvane
