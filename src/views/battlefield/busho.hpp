#pragma once

#include "platform/display/group.hpp"

#include <map>

namespace morvane {

class SkeletonObject;
struct BushoSkeleton;

// The unlocked generals, each at its own place beside the hero. A general that is not on the field ignores
// whatever is asked of it.
class BushoView : public Group {
public:
    explicit BushoView(Group& parent) : Group(parent) {}

    void appear(std::string_view name);
    void disappearAll();
    void attack(std::string_view name);
    void showLevelUpEffect(std::string_view name);

    // The command effect, under those who are on the field now.
    void showGoureiEffect();
    void removeGoureiEffect();

private:
    struct Actor {
        const BushoSkeleton& row;
        SkeletonObject& figure;
        Ref<Node> goureiEffect;
        Ref<Node> footLight;
    };

    Node& addFootLight(Point place);

    std::map<std::string_view, Actor> unlockedBushos_;
};

} // namespace morvane
