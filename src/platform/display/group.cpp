#include "platform/display/group.hpp"

#include "platform/display/display.hpp"

namespace morvane {

void Group::insert(Node& node, std::size_t index) {
    if (node.isRemoved() || !node.parent_)
        return;
    if (isRemoved()) {
        node.remove();
        return;
    }
    auto owned = node.parent_->release(node);
    if (!owned)
        return;
    node.parent_ = this;
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(std::min(index, children_.size())),
                     std::move(owned));
}

void Group::removeChildren() {
    while (!children_.empty() && !isRemoved())
        children_.back()->remove();
}

Rect Group::bounds() const {
    std::optional<Rect> all;
    for (const auto& child : children_) {
        const Rect box = child->boundsInParent();
        if (box.width() > 0 || box.height() > 0)
            all = all ? all->joined(box) : box;
    }
    return all.value_or(Rect());
}

void Group::draw(Canvas& canvas, const Pen& pen) const {
    for (const auto& child : children_)
        child->render(canvas, pen);
}

void Group::visit(const std::function<void(Node&)>& visitor) {
    visitor(*this);
    for (const auto& child : children_)
        child->visit(visitor);
}

Transform Group::transform() const {
    if (!anchorChildren)
        return Node::transform();
    const Rect box = bounds();
    return Node::transform() *
           Transform::of({-box.left - anchorX * box.width(), -box.top - anchorY * box.height()});
}

bool Group::hit(Point local, std::vector<Node*>& hits) {
    bool isHit = false;
    for (auto child = children_.rbegin(); child != children_.rend(); ++child)
        isHit |= (*child)->collectHits(local, hits);
    return isHit;
}

void Group::adopt(std::unique_ptr<Node> child) {
    // Its constructor may have removed it, or this group.
    if (isRemoved())
        child->remove();
    if (child->isRemoved())
        display().discard(std::move(child));
    else
        children_.push_back(std::move(child));
}

// Null for a child that is still being constructed.
std::unique_ptr<Node> Group::release(Node& child) {
    const auto found = std::ranges::find(children_, &child, &std::unique_ptr<Node>::get);
    if (found == children_.end())
        return nullptr;
    auto owned = std::move(*found);
    children_.erase(found);
    return owned;
}

Rect Container::bounds() const {
    return Rect::at({-extent.width / 2, -extent.height / 2}, extent);
}

void Container::draw(Canvas& canvas, const Pen& pen) const {
    canvas.pushClip(pen.transform(bounds()));
    Group::draw(canvas, pen);
    canvas.popClip();
}

bool Container::hit(Point local, std::vector<Node*>& hits) {
    return bounds().contains(local) && Group::hit(local, hits);
}

} // namespace morvane
