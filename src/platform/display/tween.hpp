#pragma once

#include "platform/core/game_clock.hpp"
#include "platform/core/script.hpp"
#include "platform/display/easing.hpp"
#include "platform/display/geometry.hpp"

#include <string_view>

namespace morvane {

class Node;

// Moves properties of a node to target values. `Node::tween` makes one, and the calls chained to it say what
// it does:
//
//     icon.tween(300).y(-40).alpha(0).ease(Ease::OutQuad).delay(100).thenRemove();
//
// Start values are read when the delay is over. The reference is good only for that chain, or for `co_await`;
// to cancel or pause the tween later, keep its `task()`.
class Tween : public Job, public std::enable_shared_from_this<Tween> {
public:
    Tween(Node& node, const GameClock& clock, Milliseconds time);

    Tween& x(float target);
    Tween& y(float target);
    Tween& to(Point target);
    Tween& xScale(float target);
    Tween& yScale(float target);
    Tween& scale(float target);
    Tween& rotation(float target);
    Tween& alpha(float target);
    // Any other number that lives as long as the node.
    Tween& property(float& value, float target);

    Tween& ease(Ease ease);
    Tween& delay(Milliseconds delay);
    Tween& times(int count);
    Tween& forever();
    // The text must be a constant.
    Tween& tag(std::string_view tag);

    Tween& onStart(Callback callback);
    // At the end, in the order given; never if the tween is cancelled.
    Tween& then(Callback callback);
    Tween& thenRemove();

    Task task() { return Task(weak_from_this()); }
    Cue operator co_await();

    void pause() override;
    void resume() override;

private:
    friend class Tweens;

    struct Track {
        float* value;
        float from;
        float to;
    };

    void update();
    void begin();

    Node& node_;
    const GameClock& clock_;
    Milliseconds time_;
    Milliseconds start_;
    std::optional<Milliseconds> pausedAt_;
    double passes_ = 1;
    Ease ease_ = Ease::Linear;
    bool hasBegun_ = false;
    std::string_view tag_;
    std::vector<Track> tracks_;
    Callback onStart_;
    std::vector<Callback> endings_;
};

// Steps every tween once a frame, the older first.
class Tweens {
public:
    explicit Tweens(GameClock& clock);

    std::shared_ptr<Tween> add(Node& node, Milliseconds time);
    void cancel(std::string_view tag) { forTagged(tag, &Job::cancel); }
    void pause(std::string_view tag) { forTagged(tag, &Job::pause); }
    void resume(std::string_view tag) { forTagged(tag, &Job::resume); }
    std::size_t count() const;

private:
    void update();
    void forTagged(std::string_view tag, void (Job::*operation)());

    GameClock& clock_;
    std::vector<std::shared_ptr<Tween>> tweens_;
    Handle frames_;
};

} // namespace morvane
