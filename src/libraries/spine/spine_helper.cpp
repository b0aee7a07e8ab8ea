/*
 * Builds a skeleton from a family of files and moves its animation on by the game clock, one frame
 * task at a time. Skins are laid over one another before they are set, and the driver can stop and
 * start without a second one being made.
 */
#include "libraries/spine/spine_helper.hpp"

#include "platform/display/display.hpp"

#include <utility>

namespace morvane {

namespace {

constexpr Seconds DefaultMixTime = 0.2;

SkeletonFiles filesOf(const SkeletonOptions& options) {
    const std::string stem = options.folder + (options.folder.ends_with('/') ? "" : "/") + options.family;
    return {stem + ".atlas", stem + ".json"};
}

// Merging into `above` leaves the entries it already has, so the order of the arguments decides
// which skin wins.
Skin overlaid(Skin below, Skin above) {
    above.merge(below);
    return above;
}

} // namespace

SkeletonObject::SkeletonObject(Group& parent, const SkeletonOptions& options)
    : Chained(parent, filesOf(options), options.scale, DefaultMixTime) {
    at(options.position).hidden();
    if (!options.skin.empty())
        setSkin(findSkin(options.skin));
    state().setAnimation(options.animation, options.isLooping);
}

void SkeletonObject::startAnimation() {
    if (!isAnimationStarted())
        driver_ = everyFrame([this](Milliseconds) { onEnterFrame(); });
}

void SkeletonObject::setMixedSkin(const std::vector<std::string>& skinNames) {
    Skin mixed;
    for (const std::string& name : skinNames)
        mixed = overlaid(std::move(mixed), findSkin(name));
    setSkin(std::move(mixed));
}

void SkeletonObject::overwriteSkinBySkinName(const std::string& skinName) {
    setSkin(overlaid(skin(), findSkin(skinName)));
}

void SkeletonObject::onEnterFrame() {
    // The clock's milliseconds become seconds, and `exchange` stores the new time while giving
    // back the old: from 2.0 to 2.5 the animation advances by 0.5.
    const Seconds now = display().clock().now() / 1000;
    // Hiding the node while the driver runs lasts only until the next frame.
    show();
    state().advance(now - std::exchange(lastTime_, now));
}

SkeletonObject& loadSkeleton(Group& parent, const SkeletonOptions& options) {
    return parent.add<SkeletonObject>(options);
}

} // namespace morvane
