#pragma once

#include "platform/display/node.hpp"

namespace morvane {

// Swings a property of the node to and fro `count` times (at least 2) and back to where it was, in all
// (count - 1) × time. With an even count the first move is positive.
void spring(Node& node, int count, Milliseconds time, float amplitude, float Node::*key = &Node::x);

// A spring of x, and half a swing later one of y, so that the node circles.
void revolve(Node& node, int count, Milliseconds time, Point amplitudes);

// Swings a property between `extreme` and its negative until the node's tweens are cancelled.
void wobble(Node& node, Milliseconds time, float extreme, float Node::*key);

} // namespace morvane
