/*
 * Draws and measures a jointed figure from parsed data that is shared by skeleton path.
 * Construction fetches the data and puts on the empty skin; after that, drawing and bounds go
 * through one walk, which turns the state's current pose into bone transforms and hands each
 * visible attachment to a visitor. The walk looks attachments up in the merged skin while drawing
 * takes textures from the page list, so a change of skin has to replace both.
 */
#include "platform/display/skeleton/skeleton.hpp"

#include "platform/core/files.hpp"
#include "platform/core/report.hpp"
#include "platform/display/display.hpp"

namespace morvane {

namespace {

SkeletonData read(Files& files, const SkeletonFiles& paths) {
    const auto atlas = files.readResource(paths.atlas);
    const auto skeleton = files.readResource(paths.skeleton);
    if (!atlas || !skeleton)
        return {};
    try {
        SkeletonData data = SkeletonData::parse(*skeleton, *atlas);
        // Page names are relative to the atlas: with an atlas at "a/b.atlas", page "c.png" becomes
        // "a/c.png".
        for (std::string& page : data.pages)
            page = std::filesystem::path(paths.atlas).replace_filename(page);
        return data;
    } catch (const std::exception& error) {
        report(paths.skeleton + ": " + error.what());
        files.reportMissing(paths.skeleton);
        return {};
    }
}

std::shared_ptr<const SkeletonData> load(Display& display, const SkeletonFiles& paths) {
    auto& data = display.skeletons()[paths.skeleton];
    // The empty data of a failed read is kept as well, so later figures with this path do not read
    // or report it again.
    if (!data)
        data = std::make_shared<SkeletonData>(read(display.files(), paths));
    return data;
}

Transform transformOf(const BonePose& pose) {
    return Transform::of(pose.position, pose.rotation, pose.scale.x, pose.scale.y);
}

// Centred on the attachment's own origin: a size of 40 by 20 spans -20 to 20 and -10 to 10.
Rect boxOf(const Attachment& attachment) {
    const auto [width, height] = attachment.size;
    return {-width / 2, -height / 2, width / 2, height / 2};
}

} // namespace

Skeleton::Skeleton(Group& parent, const SkeletonFiles& files, float dataScale, Seconds mixTime)
    : Chained(parent), data_(load(display(), files)), path_(files.skeleton), dataScale_(dataScale),
      state_(data_, mixTime) {
    setSkin({});
}

Skin Skeleton::findSkin(const std::string& name) const {
    if (const Skin* found = data_->findSkin(name))
        return *found;
    display().files().reportMissing(path_ + "#" + name);
    return {};
}

void Skeleton::setSkin(Skin skin) {
    shown_ = skin_ = std::move(skin);
    // Inserting leaves existing keys alone, so the worn skin wins wherever both have an
    // attachment.
    if (const Skin* fallback = data_->findSkin("default"))
        shown_.insert(fallback->begin(), fallback->end());

    // The old list keeps its textures in use until the new one is full, so pages common to both
    // skins cannot be trimmed in between.
    std::vector<std::shared_ptr<Texture>> pages(data_->pages.size());
    for (const auto& [key, attachment] : shown_) {
        if (!pages[attachment.page])
            pages[attachment.page] = display().textures().load(data_->pages[attachment.page]);
    }
    pages_ = std::move(pages);
}

// Calls the visitor with each slot that shows something, its attachment, and where that lies.
template <class Visitor>
void Skeleton::visitAttachments(const Transform& base, Visitor visitor) const {
    // The data's y points up, while that of the display and of a picture points down.
    constexpr Transform Flip{.d = -1};
    const Transform root = base * Transform::of({}, 0, dataScale_, dataScale_) * Flip;
    const Pose& pose = state_.pose();

    // Scratch space kept between calls to save allocations; two walks over one figure must not
    // overlap.
    bones_.resize(pose.bones.size());
    for (std::size_t bone = 0; bone < bones_.size(); ++bone) {
        const auto parent = data_->bones[bone].parent;
        // Parents come earlier in the list, so one pass finds the parent's transform already
        // worked out.
        bones_[bone] = (parent ? bones_[*parent] : root) * transformOf(pose.bones[bone]);
    }
    for (std::size_t slot = 0; slot < pose.slots.size(); ++slot) {
        // Skins read from a file number attachments from 0, so a slot at `NoAttachment` finds
        // nothing here.
        const auto found = shown_.find({slot, pose.slots[slot].attachment});
        if (found == shown_.end() || pose.slots[slot].color.a <= 0)
            continue;
        const Attachment& attachment = found->second;
        visitor(slot, attachment, bones_[data_->slots[slot].bone] * transformOf(attachment.place) * Flip);
    }
}

Rect Skeleton::bounds() const {
    // Optional, so that the first box starts the union instead of being joined to an empty
    // rectangle at the origin.
    std::optional<Rect> all;
    visitAttachments({}, [&](std::size_t, const Attachment& attachment, const Transform& place) {
        const Rect box = place(boxOf(attachment));
        all = all ? all->joined(box) : box;
    });
    return all.value_or(Rect());
}

void Skeleton::draw(Canvas& canvas, const Pen& pen) const {
    visitAttachments(
        pen.transform, [&](std::size_t slot, const Attachment& attachment, const Transform& place) {
            const Texture* page = pages_[attachment.page].get();
            if (!page)
                return;
            // Regions are in page pixels: on a page 256 wide, 64 to 128 becomes 0.25 to 0.5.
            const Transform toUv = Transform::of({}, 0, 1 / page->size().width, 1 / page->size().height);
            const Pen slotPen{place, pen.color * state_.pose().slots[slot].color,
                              data_->slots[slot].isAdditive ? Blend::Additive : pen.blend};
            slotPen.drawRect(canvas, page, boxOf(attachment), toUv(attachment.region));
        });
}

} // namespace morvane
