#pragma once

#include "platform/display/group.hpp"
#include "platform/display/sprite.hpp"

namespace morvane {

// A place in the formation. Those on the flanks are thrown further outwards, by `rotationDelta` degrees.
struct SoldierSlot {
    Point place;
    float rotationDelta = 0;
};

// Degrees clockwise from straight up.
struct ThrowDirection {
    float angle;
    bool isUpward;
};

inline constexpr ThrowDirection StraightUp{0, true};
inline constexpr int MaxThrowPower = 10;

// One foot soldier of the front rows, who marches on the spot until he is thrown. He then leaves a
// replacement in his slot, and removes himself at the end of his flight.
class Soldier : public Group {
public:
    Soldier(Group& row, SoldierSlot slot, int type);

    // A soldier who is blowing cannot be thrown.
    bool isBlowing() const { return isBlowing_; }
    void walk() { sprite_.play(); }
    void stopWalking() { sprite_.pause(); }

    void knockOut(ThrowDirection direction, int power, bool isCritical);
    void windUp();

private:
    Soldier& addReplacement();
    void fly(ThrowDirection direction, int power);
    void scatterDebris();

    const SoldierSlot slot_;
    const int type_;
    Sprite& sprite_;
    bool isBlowing_ = false;
};

} // namespace morvane
