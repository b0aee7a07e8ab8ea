#include "libraries/display/shake.hpp"

#include "platform/display/display.hpp"

#include <utility>

namespace morvane {

namespace {

// How far from rest a spring is after that many swing times: a half swing, whole ones, and a half swing home.
float displacement(int count, float swings) {
    const float first = count % 2 == 0 ? 0.5F : -0.5F;
    if (swings < 0.5F)
        return first * eased(Ease::InOutSine, 2 * swings);
    const int done = static_cast<int>(swings - 0.5F);
    const float progress = swings - 0.5F - static_cast<float>(done);
    const float from = done % 2 == 0 ? first : -first;
    if (done >= count - 2)
        return from * (1 - eased(Ease::InOutSine, 2 * progress));
    return from * (1 - 2 * eased(Ease::InOutSine, progress));
}

// Only the change is added each frame, so springs that overlap, or a tween beside them, leave the node in
// place.
Script swing(Node& node, int count, Milliseconds time, float amplitude, float Node::*key) {
    const GameClock& clock = node.display().clock();
    const Milliseconds start = clock.now();
    float applied = 0;
    const auto moveTo = [&](float offset) { node.*key += offset - std::exchange(applied, offset); };
    const Handle frames = node.display().clock().everyFrame([&](Milliseconds) {
        moveTo(amplitude * displacement(count, static_cast<float>((clock.now() - start) / time)));
    });
    co_await node.wait((count - 1) * time);
    moveTo(0);
}

} // namespace

void spring(Node& node, int count, Milliseconds time, float amplitude, float Node::*key) {
    if (count >= 2)
        node.run(swing(node, count, time, amplitude, key));
}

void revolve(Node& node, int count, Milliseconds time, Point amplitudes) {
    spring(node, count, time, amplitudes.x, &Node::x);
    node.after(time / 2, [=, &node] { spring(node, count, time, amplitudes.y, &Node::y); });
}

void wobble(Node& node, Milliseconds time, float extreme, float Node::*key) {
    node.tween(time).property(node.*key, extreme).then([=, &node] { wobble(node, time, -extreme, key); });
}

} // namespace morvane
