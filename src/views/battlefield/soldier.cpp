/*
 * Throws a soldier out of his slot and puts a new one in it. `knockOut` flies at once, while
 * `windUp` first lifts him and flies when the lift ends. `isBlowing_` is set before any movement,
 * so that the owner of the row passes over soldiers already on their way. The replacement goes
 * into the same row with the same slot and type, and the flight ends with the soldier's removal.
 */
#include "views/battlefield/soldier.hpp"

#include "config/config.hpp"
#include "config/sheets/sheets.hpp"
#include "libraries/display/shake.hpp"
#include "platform/core/random.hpp"
#include "platform/display/display.hpp"

namespace morvane {

namespace {

struct Flight {
    const char* pose;
    float reach; // the share of the distance that is flown
    Milliseconds time;
    Ease sidewaysEase;
    Milliseconds fadeDelay;
    Milliseconds fadeTime;
};

constexpr Flight Sideways{"damage_horizontal", 1, 700, Ease::InOutCubic, 400, 50};
// In both flights the fade ends before the flight does, here at 400 of 500 ms, so he is unseen
// when removed.
constexpr Flight Upward{"damage_upper", 0.5F, 500, Ease::InOutSine, 300, 100};

// Late in the game nearly every blow is a full one, which would carry the soldiers out of sight at once.
float throwDistance(int power) {
    // Power 3 carries 0.3 of the screen height and 9 carries 0.9, but full power drops back to
    // 0.4. An upward flight halves these by its `reach`.
    return power >= MaxThrowPower ? 0.4F * H : H / MaxThrowPower * static_cast<float>(power);
}

void spin(Node& node, Milliseconds turnTime) {
    // Turns anticlockwise from the rotation at the time of the call, so `knockOut` must set the
    // flight's angle through `fly` first.
    node.tween(turnTime).rotation(node.rotation - 360).forever();
}

} // namespace

Soldier::Soldier(Group& row, SoldierSlot slot, int type)
    : Group(row), slot_(slot), type_(type), sprite_(zakos.addSprite(*this, type).play()) {
    at(slot.place);
}

void Soldier::knockOut(ThrowDirection direction, int power, bool isCritical) {
    fly(direction, power);
    if (isCritical)
        spin(*this, 300);
    // Counts as standing from the start, though it appears between 200 and 300 ms.
    addReplacement().tween(100).delay(200).alpha(1);
}

void Soldier::windUp() {
    isBlowing_ = true;
    sprite_.setSequence(Upward.pose);
    // Lifts him by 100 and draws him 10 towards the middle; the flight follows at 800 ms.
    tween(700)
        .delay(100)
        .to({x < 0 ? x + 10 : x - 10, y - 100})
        .onStart([this] { spring(sprite_, 10, 100, 10); })
        .then([this] { fly(StraightUp, 1); });

    Soldier& next = addReplacement();
    // Marked as blowing until fully visible at 1600 ms, so no hit takes him while the whirlwind is
    // still at work.
    next.isBlowing_ = true;
    next.tween(100).delay(1500).alpha(1).then([&next] { next.isBlowing_ = false; });
}

Soldier& Soldier::addReplacement() {
    Soldier& next = parent()->add<Soldier>(slot_, type_);
    next.alpha = 0;
    return next;
}

void Soldier::fly(ThrowDirection direction, int power) {
    const Flight& flight = direction.isUpward ? Upward : Sideways;
    isBlowing_ = true;
    sprite_.setSequence(flight.pose);
    // The flank adds to the throw: -70 with -10 gives -80. It must be set before `end`, which is
    // worked out from it.
    rotation = direction.angle + slot_.rotationDelta;
    if (direction.isUpward)
        scatterDebris();

    // An angle of 0 means straight up here, hence the quarter turn back: 70 becomes -20, to the
    // right and slightly up.
    const Point end = position() + morvane::direction(rotation - 90) * (throwDistance(power) * flight.reach);
    // Sideways and vertical movement ease differently, which bends the path. Removal hangs on this
    // tween; the others last no longer.
    tween(flight.time).x(end.x).ease(flight.sidewaysEase).thenRemove();
    tween(flight.time).y(end.y).ease(Ease::OutBack);
    tween(flight.time).scale(0.6F);
    tween(flight.fadeTime).delay(flight.fadeDelay).alpha(0);
}

// The pieces are his children, so they fly, shrink and vanish with him and need no removal of
// their own.
void Soldier::scatterDebris() {
    Random& random = display().random();
    const auto between = [&](int low, int high) { return static_cast<float>(random.between(low, high)); };

    Image& tumbling = add<Image>(zakos.debris(display(), random.between(4, zakos.DebrisCount)));
    tumbling.y = -between(30, 90);
    spin(tumbling, random.between(300, 600));

    Image& drifting = add<Image>(zakos.debris(display(), 1));
    drifting.x = -between(30, 60);
    drifting.rotation = between(0, 90);
}

} // namespace morvane
