#pragma once

#include "platform/core/game_clock.hpp"
#include "platform/display/geometry.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace morvane {

// A bone's place in its parent: y points up, and degrees go counter-clockwise.
struct BonePose {
    Point position;
    float rotation = 0;
    Point scale{1, 1};
};

struct SlotPose {
    static constexpr int NoAttachment = -1;

    // An index into the slot's `attachmentNames`.
    int attachment = NoAttachment;
    Color color;
};

// Every bone and every slot, in the order of the skeleton's data.
struct Pose {
    std::vector<BonePose> bones;
    std::vector<SlotPose> slots;
};

// A rectangle of an atlas page, and where it is laid on its slot's bone.
struct Attachment {
    std::size_t page = 0;
    Rect region;
    BonePose place;
    Size size;
};

// Attachments by slot index and attachment index.
using Skin = std::map<std::pair<std::size_t, int>, Attachment>;

enum class Curve { Linear, In, Out, InOut, Stepped };

// The keys of one property of one bone or slot, in order of time. There is at least one.
template <class Value>
struct Timeline {
    struct Key {
        Seconds time = 0;
        Value value{};
        Curve curve = Curve::Linear;
    };

    std::size_t target = 0;
    std::vector<Key> keys;
};

struct SkeletonAnimation {
    std::string name;
    Seconds duration = 0;
    std::vector<Timeline<float>> rotations;
    std::vector<Timeline<Point>> translations;
    std::vector<Timeline<Point>> scales;
    std::vector<Timeline<Color>> colors;
    std::vector<Timeline<int>> attachments;
};

// What a skeleton file and its atlas say (docs/resources.md), with names resolved to indices. It never
// changes once read, and every skeleton of the family shares it, whatever its scale.
struct SkeletonData {
    struct Bone {
        std::string name;
        // It always comes earlier in the list.
        std::optional<std::size_t> parent;
    };

    struct Slot {
        std::string name;
        std::size_t bone = 0;
        bool isAdditive = false;
        std::vector<std::string> attachmentNames;
    };

    // Throws `std::exception` for files that are malformed or do not agree.
    static SkeletonData parse(std::string_view skeleton, const std::string& atlas);

    const Skin* findSkin(const std::string& name) const;
    const SkeletonAnimation* findAnimation(const std::string& name) const;

    std::vector<std::string> pages;
    std::vector<Bone> bones;
    std::vector<Slot> slots;
    Pose setUpPose;
    std::map<std::string, Skin> skins;
    std::map<std::string, SkeletonAnimation> animations;
};

} // namespace morvane
