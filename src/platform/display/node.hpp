#pragma once

#include "platform/display/canvas.hpp"
#include "platform/display/events.hpp"
#include "platform/display/tween.hpp"

#include <string>

namespace morvane {

class Group;
class Display;

// Anything on the display. A node belongs to its parent (`Group::add` makes one) and in turn owns its timers,
// tweens, scripts and subscriptions: `remove` cancels them all, for the whole subtree, at once. The memory is
// kept until the next frame, so a node may be removed from inside its own callback, and whatever is still
// started on it after that comes to nothing.
class Node {
public:
    explicit Node(Group& parent);
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    virtual ~Node();

    float x = 0;
    float y = 0;
    float xScale = 1;
    float yScale = 1;
    float rotation = 0; // degrees, clockwise
    float alpha = 1;
    float anchorX = 0.5F;
    float anchorY = 0.5F;
    Color tint;                  // multiplies the node and all below it
    Blend blend = Blend::Normal; // additive holds for all below it
    bool isVisible = true;
    bool isHitTestable = false; // takes touches even while hidden or fully transparent
    bool isInert = false;       // takes none, nor does anything below it

    Display& display() const { return display_; }
    Group* parent() const { return parent_; }
    // Whether it is `holder` or lies anywhere inside it.
    bool isWithin(const Node& holder) const;
    void remove();
    bool isRemoved() const { return isRemoved_; }
    void toFront();
    void toBack();

    Point position() const { return {x, y}; }
    // Before scaling and turning.
    float width() const { return bounds().width(); }
    float height() const { return bounds().height(); }
    // The box that the node fills in its own coordinates, its parent's, and the content's.
    virtual Rect bounds() const;
    Rect boundsInParent() const { return transform()(bounds()); }
    Rect contentBounds() const { return contentTransform()(bounds()); }
    Point toContent(Point local) const { return contentTransform()(local); }
    Point toLocal(Point content) const;
    // Whether it and all above it are visible and not fully transparent.
    bool isShowing() const;

    // Shows the node only where the picture, centred on that point of the node, is bright. An empty path
    // unmasks.
    void setMask(const std::string& path, Point center = {}, float maskXScale = 1, float maskYScale = 1);

    // What the node owns.
    Task keep(Handle handle);
    Task after(Milliseconds delay, Callback callback);
    Task every(Milliseconds period, Callback callback);
    Task everyFrame(std::function<void(Milliseconds elapsed)> callback);
    Task run(Script script);
    Cue wait(Milliseconds time);
    Tween& tween(Milliseconds time = 500);
    void cancelTweens() { tweens_.clear(); }

    // The callback, made to do nothing once this node is removed: for handing to something that may outlive
    // it.
    template <class Function>
    auto guard(Function function) {
        return [life = life(), function = std::move(function)](auto&&... arguments) {
            if (!life.expired())
                function(std::forward<decltype(arguments)>(arguments)...);
        };
    }

    // Touches go to what lies under the finger, front to back; a group hears of one after its children.
    Task onTouch(TouchListener listener);
    // A touch that ended near where it began. The first node that listens for it swallows it.
    Task onTap(Callback listener);
    Task onWheel(WheelListener listener);
    // Hears every step of a touch that began on this node or inside it, first, and whoever has its focus.
    Task watchTouches(std::function<void(const Touch&)> listener);
    // Lets no touch, tap or turn of the wheel through to what lies behind.
    void swallowInput();

    virtual void draw(Canvas& canvas, const Pen& pen) const = 0;
    // The node before its descendants, back to front.
    virtual void visit(const std::function<void(Node&)>& visitor) { visitor(*this); }

protected:
    explicit Node(Display& display);

    // The size of a node that is placed by its anchor.
    virtual Size size() const { return {}; }
    virtual Transform transform() const { return Transform::of(position(), rotation, xScale, yScale); }
    // Appends the nodes under the point, which is in this node's coordinates; true if it hit.
    virtual bool hit(Point local, std::vector<Node*>& /*hits*/) { return bounds().contains(local); }
    // The moment of removal, while the node is still whole.
    virtual void onRemove() {}

private:
    friend class Group;
    friend class Input;
    friend class Display;
    template <class T>
    friend class Ref;

    struct Listeners {
        Signal<const Touch&, bool&> touch;
        Signal<> tap;
        Signal<float, bool&> wheel;
        Signal<const Touch&> watch;
        bool swallowsAll = false;
    };

    struct Mask {
        std::shared_ptr<Texture> texture;
        Transform fromUv;
    };

    std::weak_ptr<void> life();
    Listeners& listeners();
    Transform contentTransform() const;
    void retire();
    void render(Canvas& canvas, const Pen& inherited) const;
    bool collectHits(Point inParent, std::vector<Node*>& hits);

    Display& display_;
    Group* parent_ = nullptr;
    bool isRemoved_ = false;
    std::shared_ptr<char> life_;
    std::unique_ptr<Listeners> listeners_;
    std::unique_ptr<Mask> mask_;
    Scope jobs_;
    Scope tweens_;
};

// A pointer to a node that goes null when the node is removed. A view's fixed children can be plain
// references; this is for those that come and go.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T& node) : node_(&node), life_(static_cast<Node&>(node).life()) {}

    T* get() const { return life_.expired() ? nullptr : node_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return !life_.expired(); }

    // Removes the node, if it is still there.
    void remove() const {
        if (T* node = get())
            node->Node::remove();
    }

private:
    T* node_ = nullptr;
    std::weak_ptr<void> life_;
};

// Setters that return the node under its own type, so that placing it takes one line:
//
//     Image& icon = add<Image>(path).at(20, 40).anchored(0, 0.5F).scaled(0.7F);
template <class Self, class Base = Node>
class Chained : public Base {
public:
    Self& at(Point point) { return at(point.x, point.y); }
    Self& at(float newX, float newY) { return set(this->x, newX), set(this->y, newY); }
    Self& anchored(float newX, float newY) { return set(this->anchorX, newX), set(this->anchorY, newY); }
    Self& scaled(float factor) { return scaled(factor, factor); }
    Self& scaled(float newX, float newY) { return set(this->xScale, newX), set(this->yScale, newY); }
    Self& rotated(float degrees) { return set(this->rotation, degrees); }
    Self& faded(float opacity) { return set(this->alpha, opacity); }
    Self& tinted(Color color) { return set(this->tint, color); }
    Self& additive() { return set(this->blend, Blend::Additive); }
    Self& hidden() { return set(this->isVisible, false); }

protected:
    template <class Parent, class... Arguments>
    explicit Chained(Parent& parent, Arguments&&... arguments)
        : Base(parent, std::forward<Arguments>(arguments)...) {}

private:
    template <class T>
    Self& set(T& field, T value) {
        field = value;
        return static_cast<Self&>(*this);
    }
};

} // namespace morvane
