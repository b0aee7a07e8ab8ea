#pragma once

#include "platform/display/node.hpp"
#include "platform/display/skeleton/animation_state.hpp"

namespace morvane {

// Paths in the resource folder. The atlas's pages lie beside it.
struct SkeletonFiles {
    std::string atlas;
    std::string skeleton;
};

// A jointed figure, drawn in the pose of its `state` with its root at the node's origin. It does not move by
// itself: its owner advances the state. Files that are missing or damaged are reported, and give a figure
// with nothing to draw whose animations complete at once.
class Skeleton : public Chained<Skeleton> {
public:
    // `dataScale` multiplies every length of the files, apart from the node's own scale.
    Skeleton(Group& parent, const SkeletonFiles& files, float dataScale, Seconds mixTime);

    AnimationState& state() { return state_; }

    // An empty skin, and a report, for a name that the data lacks.
    Skin findSkin(const std::string& name) const;
    const Skin& skin() const { return skin_; }
    // Only the pages that a worn skin needs are loaded.
    void setSkin(Skin skin);

    Rect bounds() const override;
    void draw(Canvas& canvas, const Pen& pen) const override;

private:
    template <class Visitor>
    void visitAttachments(const Transform& base, Visitor visitor) const;

    std::shared_ptr<const SkeletonData> data_;
    std::string path_;
    float dataScale_;
    AnimationState state_;
    Skin skin_;
    Skin shown_; // the worn skin over the default one
    std::vector<std::shared_ptr<Texture>> pages_;
    mutable std::vector<Transform> bones_;
};

} // namespace morvane
