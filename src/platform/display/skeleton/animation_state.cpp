/*
 * Plays one skeleton animation at a time and keeps the resulting pose. Each update starts again
 * from the set-up pose, applies the timelines at the current time, then mixes in the pose saved
 * when the animation was changed, with a weight that falls to 0 over the mix time. Listeners are
 * told of completed passes last, after the pose is up to date.
 */
#include "platform/display/skeleton/animation_state.hpp"

#include "platform/core/report.hpp"

#include <cmath>
#include <utility>

namespace morvane {

namespace {

// Bends progress from 0 to 1 between two keys. At 0.25, In gives 0.0625, Out 0.4375 and InOut
// about 0.156; Stepped holds the earlier key until the next is reached.
float shape(Curve curve, float t) {
    switch (curve) {
    case Curve::In:
        return t * t;
    case Curve::Out:
        return t * (2 - t);
    case Curve::InOut:
        return t * t * (3 - 2 * t);
    case Curve::Stepped:
        return 0;
    case Curve::Linear:
        break;
    }
    return t;
}

// Finds the first key strictly later than the time, so a key takes effect at its exact moment. The
// keys must be sorted by time.
template <class Value>
auto keyAfter(const Timeline<Value>& timeline, Seconds time) {
    return std::ranges::upper_bound(timeline.keys, time, {}, &Timeline<Value>::Key::time);
}

// Needs at least one key. Before the first and after the last, the nearest value holds. Between
// keys at 1 and 3, time 1.5 gives progress 0.25; the divisor is above 0 because the next key is
// strictly later than the time.
template <class Value>
Value sample(const Timeline<Value>& timeline, Seconds time) {
    const auto next = keyAfter(timeline, time);
    if (next == timeline.keys.begin())
        return next->value;
    const auto& key = *std::prev(next);
    if (next == timeline.keys.end())
        return key.value;
    const auto progress = static_cast<float>((time - key.time) / (next->time - key.time));
    return mix(key.value, next->value, shape(key.curve, progress));
}

// Expects a pose fresh from set-up: rotations and translations are added and scales multiplied, so
// applying twice would double them. Colours and attachments replace what was there.
void apply(const SkeletonAnimation& animation, Seconds time, Pose& pose) {
    for (const auto& timeline : animation.rotations)
        pose.bones[timeline.target].rotation += sample(timeline, time);
    for (const auto& timeline : animation.translations)
        pose.bones[timeline.target].position += sample(timeline, time);
    for (const auto& timeline : animation.scales) {
        Point& scale = pose.bones[timeline.target].scale;
        const Point factor = sample(timeline, time);
        scale = {scale.x * factor.x, scale.y * factor.y};
    }
    for (const auto& timeline : animation.colors)
        pose.slots[timeline.target].color = sample(timeline, time);
    for (const auto& timeline : animation.attachments) {
        // Before the first key the set-up attachment stays, whereas `sample` would already give
        // the first key's value.
        if (const auto next = keyAfter(timeline, time); next != timeline.keys.begin())
            pose.slots[timeline.target].attachment = std::prev(next)->value;
    }
}

// Takes `pose` back towards `from`, of which `weight` is kept. Bones turn the short way round.
void mixIn(const Pose& from, float weight, Pose& pose) {
    for (std::size_t i = 0; i < pose.bones.size(); ++i) {
        BonePose& bone = pose.bones[i];
        bone.position = mix(bone.position, from.bones[i].position, weight);
        bone.scale = mix(bone.scale, from.bones[i].scale, weight);
        // The remainder lies between -180 and 180. From 350 to 10 degrees it is -20, so a weight
        // of 0.5 gives 0 rather than 180.
        bone.rotation += std::remainder(from.bones[i].rotation - bone.rotation, 360.0F) * weight;
    }
    for (std::size_t i = 0; i < pose.slots.size(); ++i) {
        // Where the attachments differ, the slot takes the new colour at once, since the old one
        // went with another attachment.
        if (SlotPose& slot = pose.slots[i]; slot.attachment == from.slots[i].attachment)
            slot.color = mix(slot.color, from.slots[i].color, weight);
    }
}

} // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data, Seconds mixTime)
    : data_(std::move(data)), mixTime_(mixTime), pose_(data_->setUpPose) {}

void AnimationState::setAnimation(const std::string& name, bool isLooping) {
    // Copies the pose as shown, including any mix in progress, which is why a change in mid-mix
    // does not jump.
    mixedFrom_ = name_.empty() ? std::nullopt : std::optional(pose_);
    name_ = name;
    animation_ = data_->findAnimation(name);
    isLooping_ = isLooping;
    time_ = 0;
    completedPasses_ = 0;
    if (!animation_ && !data_->bones.empty())
        report("no skeleton animation is named " + name);
    updatePose();
}

void AnimationState::clearTracks() {
    name_.clear();
    time_ = 0;
}

Handle AnimationState::onComplete(std::function<void(const std::string&)> listener) {
    return completed_.connect(std::move(listener));
}

void AnimationState::advance(Seconds elapsed) {
    if (name_.empty())
        return;
    time_ += elapsed;
    // A finished animation is still updated until its mix is over, as it may be shorter than the
    // mix time.
    const bool isAtRest = !isLooping_ && completedPasses_ > 0 && !mixedFrom_;
    if (isAtRest)
        return;
    updatePose();

    const Seconds duration = animation_ ? animation_->duration : 0;
    // A loop of 2 seconds has made 2 passes at time 5. Anything else, a loop of no length
    // included, completes once.
    const double passes = isLooping_ && duration > 0 ? std::floor(time_ / duration)
                          : time_ >= duration        ? 1
                                                     : 0;
    // The count is stored before the listeners run, as setAnimation resets it, and the name is
    // copied because they may change it. Nothing may follow the call, since a listener may remove
    // the skeleton. Several passes within one advance are told once.
    if (passes > std::exchange(completedPasses_, passes))
        completed_.emit(std::string(name_));
}

void AnimationState::updatePose() {
    pose_ = data_->setUpPose;
    if (animation_) {
        const bool wraps = isLooping_ && animation_->duration > 0;
        apply(*animation_, wraps ? std::fmod(time_, animation_->duration) : time_, pose_);
    }
    // Comes before the division below, so a mix time of 0 never reaches it. At 0.05 of a 0.2 mix,
    // 0.75 of the old pose is kept.
    if (time_ >= mixTime_)
        mixedFrom_.reset();
    if (mixedFrom_)
        mixIn(*mixedFrom_, static_cast<float>(1 - time_ / mixTime_), pose_);
}

} // namespace morvane
