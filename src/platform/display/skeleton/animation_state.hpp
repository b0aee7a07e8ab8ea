#pragma once

#include "platform/core/signal.hpp"
#include "platform/display/skeleton/skeleton_data.hpp"

namespace morvane {

// The animation that a skeleton plays, on its one track, and the pose that comes of it. A new animation grows
// out of the pose on show over the mix time, so a change never jumps, even in the middle of another.
class AnimationState {
public:
    AnimationState(std::shared_ptr<const SkeletonData> data, Seconds mixTime);

    // Plays it from its start. One that does not loop stays in its last pose. A name that the data lacks is
    // reported, and counts as an animation of no length.
    void setAnimation(const std::string& name, bool isLooping);
    // The pose stays as it is, and the next animation starts without mixing.
    void clearTracks();

    // Empty while the track is clear.
    const std::string& animationName() const { return name_; }
    // How long the animation has been playing.
    Seconds time() const { return time_; }
    const Pose& pose() const { return pose_; }

    // Called when an animation reaches its end, and at each pass of a loop. It may set another animation, or
    // remove the skeleton.
    Handle onComplete(std::function<void(const std::string& animation)> listener);

    void advance(Seconds elapsed);

private:
    void updatePose();

    std::shared_ptr<const SkeletonData> data_;
    Seconds mixTime_;
    std::string name_;
    const SkeletonAnimation* animation_ = nullptr;
    bool isLooping_ = false;
    Seconds time_ = 0;
    double completedPasses_ = 0;
    Pose pose_;
    std::optional<Pose> mixedFrom_;
    Signal<const std::string&> completed_;
};

} // namespace morvane
