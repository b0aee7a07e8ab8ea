#pragma once

#include "platform/display/group.hpp"
#include "platform/display/shape.hpp"

namespace morvane {

// Acts when a touch begins on the node. Like those below, it swallows every touch that reaches the node.
Task addBeganListener(Node& node, Callback onBegan);

// Acts on any step of a finger on the node, even of one that came down elsewhere.
Task addAnyPhaseListener(Node& node, Callback onTouched);

// Acts when the touch that began on the node last ends on it, however far it strayed in between.
Task addMultiTapListener(Node& node, std::function<void(const Touch&)> onTap);

// Press feedback: the node swells while it is held, and acts on release if the finger never left it. `onHold`
// hears true when a finger takes hold and false when it lets go or leaves. Cancelling the task removes the
// feedback.
Task addBound(Node& node, Callback onRelease, std::function<void(bool isHeld)> onHold = {});

// An invisible box that takes touches.
Rectangle& newHitArea(Group& parent, float width, float height);
// An invisible cover over the whole screen, wherever the parent's origin is now, that swallows all input.
Rectangle& newBlocker(Group& parent);

} // namespace morvane
