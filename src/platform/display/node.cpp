/*
 * Carries what all nodes share: their place in the tree, their transforms, their signals and the
 * work tied to their life. Timers, scripts and subscriptions go through `keep` into `jobs_`,
 * tweens into `tweens_`, and `remove` clears both for the whole subtree. `render` and
 * `collectHits` are the guarded ways into the virtual `draw` and `hit`: they check visibility and
 * apply the node's own transform first.
 */
#include "platform/display/node.hpp"

#include "platform/display/display.hpp"

namespace morvane {

// A node made inside a removed group counts as removed from the start, so `keep` refuses whatever
// is started on it.
Node::Node(Group& parent) : display_(parent.display()), parent_(&parent), isRemoved_(parent.isRemoved()) {}

Node::Node(Display& display) : display_(display) {}

Node::~Node() = default;

bool Node::isWithin(const Node& holder) const {
    for (const Node* inside = this; inside; inside = inside->parent()) {
        if (inside == &holder)
            return true;
    }
    return false;
}

void Node::remove() {
    if (isRemoved_)
        return;
    // Everything is silenced first, so that no `onRemove` can wake another part of the subtree.
    std::vector<Node*> subtree;
    visit([&](Node& node) {
        node.isRemoved_ = true;
        // Dropping `life_` is what turns each `Ref` to this node null and stops the callbacks made
        // by `guard`.
        node.life_.reset();
        subtree.push_back(&node);
    });
    for (Node* node : subtree)
        node->retire();
    // Only the top of the subtree leaves its parent; its descendants stay with it. `discard` takes
    // over the ownership, as `onRemove` still has to run on these nodes.
    if (parent_)
        display_.discard(parent_->release(*this));
    for (Node* node : subtree)
        node->onRemove();
}

void Node::toFront() {
    if (parent_)
        parent_->insert(*this);
}

void Node::toBack() {
    if (parent_)
        parent_->insert(*this, 0);
}

Rect Node::bounds() const {
    const Size extent = size();
    return Rect::at({-anchorX * extent.width, -anchorY * extent.height}, extent);
}

Point Node::toLocal(Point content) const {
    // A node scaled to zero has no inverse; a default `Transform` then stands in.
    return contentTransform().inverse().value_or(Transform())(content);
}

bool Node::isShowing() const {
    return isVisible && alpha > 0 && !isRemoved_ && (!parent_ || parent_->isShowing());
}

void Node::setMask(const std::string& path, Point center, float maskXScale, float maskYScale) {
    // The old mask goes first, so an empty path, or one that yields no texture, leaves the node
    // unmasked.
    mask_.reset();
    auto texture = path.empty() ? nullptr : display_.textures().load(path);
    if (!texture)
        return;
    const Size extent = texture->size();
    // Maps texture coordinates from 0 to 1 onto the node, the right-hand transform first. For a
    // 100 by 50 texture centred on the origin at scale 1, (0, 0) moves to (-0.5, -0.5) and then to
    // (-50, -25).
    const Transform fromUv = Transform::of(center, 0, extent.width * maskXScale, extent.height * maskYScale) *
                             Transform::of({-0.5F, -0.5F});
    mask_ = std::make_unique<Mask>(Mask{std::move(texture), fromUv});
}

Task Node::keep(Handle handle) {
    return isRemoved_ ? Task() : jobs_.keep(std::move(handle));
}

Task Node::after(Milliseconds delay, Callback callback) {
    return keep(display_.clock().after(delay, std::move(callback)));
}

Task Node::every(Milliseconds period, Callback callback) {
    return keep(display_.clock().every(period, std::move(callback)));
}

Task Node::everyFrame(std::function<void(Milliseconds)> callback) {
    return keep(display_.clock().everyFrame(std::move(callback)));
}

Task Node::run(Script script) {
    Task task;
    // `task` is captured by reference, so this relies on the handle being passed on before `run`
    // returns.
    std::move(script).start([&](Handle handle) { task = keep(std::move(handle)); });
    return task;
}

Cue Node::wait(Milliseconds time) {
    return until([this, time](Callback done) { after(time, std::move(done)); });
}

Tween& Node::tween(Milliseconds time) {
    const auto tween = display_.tweens().add(*this, time);
    // The caller gets a tween to set up even on a removed node, but one that is already cancelled.
    if (isRemoved_)
        tween->cancel();
    else
        tweens_ += Handle(tween);
    return *tween;
}

Task Node::onTouch(TouchListener listener) {
    return keep(
        listeners().touch.connect([listener = std::move(listener)](const Touch& touch, bool& isSwallowed) {
            // Or-ing the answer in means that a later listener cannot take back what an earlier
            // one, or `swallowsAll`, has swallowed.
            isSwallowed |= listener(touch);
        }));
}

Task Node::onTap(Callback listener) {
    return keep(listeners().tap.connect(std::move(listener)));
}

Task Node::onWheel(WheelListener listener) {
    return keep(
        listeners().wheel.connect([listener = std::move(listener)](float distance, bool& isSwallowed) {
            isSwallowed |= listener(distance);
        }));
}

Task Node::watchTouches(std::function<void(const Touch&)> listener) {
    return keep(listeners().watch.connect(std::move(listener)));
}

void Node::swallowInput() {
    listeners().swallowsAll = true;
}

std::weak_ptr<void> Node::life() {
    // Made on first use. After removal it stays null, so a `Ref` or guard made then is expired
    // from the start.
    if (!life_ && !isRemoved_)
        life_ = std::make_shared<char>();
    return life_;
}

Node::Listeners& Node::listeners() {
    if (!listeners_)
        listeners_ = std::make_unique<Listeners>();
    return *listeners_;
}

Transform Node::contentTransform() const {
    const Node* above = parent_;
    return above ? above->contentTransform() * transform() : transform();
}

void Node::retire() {
    jobs_.clear();
    tweens_.clear();
}

void Node::render(Canvas& canvas, const Pen& inherited) const {
    if (!isVisible || alpha <= 0)
        return;
    Pen pen{inherited.transform * transform(), inherited.color * tint,
            blend == Blend::Normal ? inherited.blend : blend};
    // An alpha above 1 counts as 1, and the product is handed down through the pen.
    pen.color.a *= std::min(alpha, 1.0F);
    if (!mask_) {
        draw(canvas, pen);
    } else if (const auto toUv = (pen.transform * mask_->fromUv).inverse()) {
        canvas.pushMask(*mask_->texture, *toUv);
        draw(canvas, pen);
        canvas.popMask();
    }
}

bool Node::collectHits(Point inParent, std::vector<Node*>& hits) {
    if (isInert || (!isHitTestable && (!isVisible || alpha <= 0)))
        return false;
    const auto toOwn = transform().inverse();
    // `hit` runs before the node adds itself, so whatever it appends comes ahead of the node in
    // the list.
    if (!toOwn || !hit((*toOwn)(inParent), hits))
        return false;
    if (listeners_)
        hits.push_back(this);
    // A node without listeners is not listed but still reports the hit to its caller.
    return true;
}

} // namespace morvane
