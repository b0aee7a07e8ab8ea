#pragma once

#include "platform/display/node.hpp"

#include <limits>

namespace morvane {

// A node that holds others; a later child is drawn in front of an earlier one. Views derive from it.
class Group : public Chained<Group> {
public:
    static constexpr std::size_t Front = std::numeric_limits<std::size_t>::max();

    explicit Group(Group& parent) : Chained(parent) {}

    // A group ignores its anchor unless this is set; it is then placed by the bounds of its content.
    bool anchorChildren = false;

    // Builds `T(*this, arguments...)` in front of the other children.
    template <class T, class... Arguments>
    T& add(Arguments&&... arguments) {
        auto child = std::make_unique<T>(*this, std::forward<Arguments>(arguments)...);
        T& added = *child;
        adopt(std::move(child));
        return added;
    }

    // Moves a node here, from this group or another, keeping its coordinates.
    void insert(Node& node, std::size_t index = Front);
    void removeChildren();
    std::size_t numChildren() const { return children_.size(); }
    Node& child(std::size_t index) const { return *children_.at(index); }

    Rect bounds() const override;
    void draw(Canvas& canvas, const Pen& pen) const override;
    void visit(const std::function<void(Node&)>& visitor) override;

protected:
    Transform transform() const override;
    bool hit(Point local, std::vector<Node*>& hits) override;

private:
    friend class Node;
    friend class Display;

    explicit Group(Display& display) : Chained(display) {}
    void adopt(std::unique_ptr<Node> child);
    std::unique_ptr<Node> release(Node& child);

    std::vector<std::unique_ptr<Node>> children_;
};

// A group that shows, and lets be touched, only what lies in an upright box centred on its origin.
class Container : public Chained<Container, Group> {
public:
    Container(Group& parent, float width, float height) : Chained(parent), extent{width, height} {}

    Size extent;

    Rect bounds() const override;
    void draw(Canvas& canvas, const Pen& pen) const override;

protected:
    bool hit(Point local, std::vector<Node*>& hits) override;
};

} // namespace morvane
