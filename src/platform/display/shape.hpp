#pragma once

#include "platform/display/node.hpp"

namespace morvane {

// A filled box, with round corners and an outline if asked.
class Rectangle : public Chained<Rectangle> {
public:
    Rectangle(Group& parent, float width, float height, Color color = White)
        : Chained(parent), extent{width, height}, fill(color) {}

    Size extent;
    Color fill;

    Rectangle& rounded(float radius);
    // The fill shades into this colour towards the bottom.
    Rectangle& shaded(Color bottom);
    // Inside the box's edge.
    Rectangle& stroked(Color color, float strokeWidth);

    void draw(Canvas& canvas, const Pen& pen) const override;

protected:
    Size size() const override { return extent; }

private:
    float radius_ = 0;
    std::optional<Color> bottom_;
    Color stroke_;
    float strokeWidth_ = 0;
};

class Circle : public Rectangle {
public:
    Circle(Group& parent, float radius, Color color = White)
        : Rectangle(parent, 2 * radius, 2 * radius, color) {
        rounded(radius);
    }
};

// A straight line between two points of the parent.
class Line : public Rectangle {
public:
    Line(Group& parent, Point from, Point to, float strokeWidth, Color color = White);
};

} // namespace morvane
