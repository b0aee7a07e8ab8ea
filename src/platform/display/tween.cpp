/*
 * Each frame the game clock calls Tweens::update, which steps the active tweens and then drops the
 * inactive ones. The chained calls just record what to do; nothing on the node changes until a
 * step finds the start time reached. That step works out how far the current pass has come, eases
 * this share and writes each track's value through its pointer, so the node must outlive its
 * active tweens. Delays and pauses both work by moving the start time later.
 */
#include "platform/display/tween.hpp"

#include "platform/display/node.hpp"

#include <cmath>
#include <limits>

namespace morvane {

namespace {

// Frame times are sums of sixtieths; a tween that little short of its end has ended.
constexpr Milliseconds Tolerance = 1e-4;

} // namespace

Tween::Tween(Node& node, const GameClock& clock, Milliseconds time)
    : node_(node), clock_(clock), time_(time), start_(clock.now()) {}

Tween& Tween::x(float target) {
    return property(node_.x, target);
}

Tween& Tween::y(float target) {
    return property(node_.y, target);
}

Tween& Tween::to(Point target) {
    return x(target.x).y(target.y);
}

Tween& Tween::xScale(float target) {
    return property(node_.xScale, target);
}

Tween& Tween::yScale(float target) {
    return property(node_.yScale, target);
}

Tween& Tween::scale(float target) {
    return xScale(target).yScale(target);
}

Tween& Tween::rotation(float target) {
    return property(node_.rotation, target);
}

Tween& Tween::alpha(float target) {
    return property(node_.alpha, target);
}

Tween& Tween::property(float& value, float target) {
    // The start value stored here is a placeholder; begin() reads it again.
    tracks_.push_back({&value, value, target});
    return *this;
}

Tween& Tween::ease(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::delay(Milliseconds delay) {
    // Delays add up: delay(100).delay(50) starts the tween 150 ms late.
    start_ += delay;
    return *this;
}

Tween& Tween::times(int count) {
    passes_ = count;
    return *this;
}

Tween& Tween::forever() {
    passes_ = std::numeric_limits<double>::infinity();
    return *this;
}

Tween& Tween::tag(std::string_view tag) {
    tag_ = tag;
    return *this;
}

Tween& Tween::onStart(Callback callback) {
    onStart_ = std::move(callback);
    return *this;
}

Tween& Tween::then(Callback callback) {
    if (callback)
        endings_.push_back(std::move(callback));
    return *this;
}

Tween& Tween::thenRemove() {
    return then([&node = node_] { node.remove(); });
}

Cue Tween::operator co_await() {
    return until([this](Callback done) { then(std::move(done)); });
}

void Tween::pause() {
    // A second pause keeps the first instant, so resume() counts the whole gap.
    if (!pausedAt_)
        pausedAt_ = clock_.now();
}

void Tween::resume() {
    // Paused at 1200 and resumed at 1700, a start of 1000 becomes 1500, so the elapsed time is
    // still 200.
    if (pausedAt_)
        start_ += clock_.now() - *pausedAt_;
    pausedAt_.reset();
}

void Tween::update() {
    const Milliseconds elapsed = clock_.now() - start_;
    if (pausedAt_ || elapsed < 0)
        return;
    if (!hasBegun_)
        begin();
    // The start callback may have cancelled the tween.
    if (!isActive())
        return;

    // With a time of 300 and two passes, 450 is halfway through the second pass and 600 is the
    // end. There fmod would give 0 and throw the node back to its start, so the share is set to 1.
    // A time of 0 ends at once, before anything is divided by it.
    const bool isOver = time_ <= 0 || elapsed + Tolerance >= time_ * passes_;
    const float progress = eased(ease_, isOver ? 1 : static_cast<float>(std::fmod(elapsed, time_) / time_));
    for (const Track& track : tracks_)
        *track.value = std::lerp(track.from, track.to, progress);
    if (!isOver)
        return;

    // Cancelled before the endings run, so that they find the tween inactive and no later frame
    // steps it again.
    cancel();
    for (const Callback& ending : endings_)
        ending();
}

void Tween::begin() {
    hasBegun_ = true;
    // Called before the start values are read, so the callback can still set them.
    if (onStart_)
        onStart_();
    for (Track& track : tracks_)
        track.from = *track.value;
}

Tweens::Tweens(GameClock& clock)
    : clock_(clock), frames_(clock.everyFrame([this](Milliseconds) { update(); })) {}

std::shared_ptr<Tween> Tweens::add(Node& node, Milliseconds time) {
    return tweens_.emplace_back(std::make_shared<Tween>(node, clock_, time));
}

std::size_t Tweens::count() const {
    // Cancelled tweens stay in the list until the next update, so its size may be too high.
    return static_cast<std::size_t>(std::ranges::count_if(tweens_, &Job::isActive));
}

void Tweens::update() {
    // By index, because callbacks add tweens; those wait for the next frame.
    for (std::size_t i = 0, count = tweens_.size(); i < count; ++i) { // NOLINT(modernize-loop-convert)
        // An earlier tween's callback may have cancelled this one. The reference is to the tween,
        // not to its slot, so it stays good when a callback makes the list grow.
        if (Tween& tween = *tweens_[i]; tween.isActive())
            tween.update();
    }
    std::erase_if(tweens_, [](const auto& tween) { return !tween->isActive(); });
}

void Tweens::forTagged(std::string_view tag, void (Job::*operation)()) {
    for (const auto& tween : tweens_) {
        if (tween->tag_ == tag)
            std::invoke(operation, *tween);
    }
}

} // namespace morvane
