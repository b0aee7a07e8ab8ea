#pragma once

#include "config/config.hpp"
#include "platform/display/skeleton/skeleton.hpp"

namespace morvane {

struct SkeletonOptions {
    // With or without its closing slash.
    std::string folder = SpineDir;
    // The name that the ".atlas" file and the ".json" file share.
    std::string family;
    Point position;
    float scale = 1;
    std::string animation;
    // Empty for the default skin alone.
    std::string skin;
    bool isLooping = false;
};

// A skeleton with a driver, which runs until it is stopped or the node is removed. It is hidden until it is
// shown or driven. Animations are switched through `state()`, and mix over a fifth of a second.
class SkeletonObject : public Chained<SkeletonObject, Skeleton> {
public:
    SkeletonObject(Group& parent, const SkeletonOptions& options);

    // As a still picture of the present pose.
    void show() { isVisible = true; }

    // The first frame makes up for all the time that the driver stood still, counted from the start of the
    // game if it never ran. So a one-shot animation given at loading is seen at rest in its last pose.
    void startAnimation();
    void stopAnimation() { driver_.cancel(); }
    bool isAnimationStarted() const { return driver_.isActive(); }

    // Where two skins fill the same place, the later one wins.
    void setMixedSkin(const std::vector<std::string>& skinNames);
    void overwriteSkinBySkinName(const std::string& skinName);

private:
    void onEnterFrame();

    Task driver_;
    Seconds lastTime_ = 0;
};

//     loadSkeleton(*this, {.family = "light", .scale = 0.25F, .animation = "light"}).startAnimation();
SkeletonObject& loadSkeleton(Group& parent, const SkeletonOptions& options);

} // namespace morvane
