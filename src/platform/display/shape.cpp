/*
 * Draws boxes, circles and lines as coloured triangles. Outlines traced at different insets are
 * filled as a fan or joined in pairs as bands, from the fill outwards, and sent to the canvas in a
 * single call. A box with no rounding, stroke or shading skips all this and is drawn as a plain
 * rectangle.
 */
#include "platform/display/shape.hpp"

#include <cmath>
#include <numbers>

namespace morvane {

namespace {

using Outline = std::vector<Vertex>;

// The edge of a rounded box, `inset` points inside it. Outlines of one box have the same number of points.
Outline trace(const Pen& pen, const Rect& box, float radius, float inset, Color top, Color bottom) {
    // Depends on the radius and not on the inset, so that addBand can pair outlines point by
    // point. A radius of 20 gives 10 steps, hence 11 points a corner and 44 in all.
    const int steps = std::clamp(static_cast<int>(radius / 2), 1, 24);
    // Keeps the arc's radius from going negative when the inset exceeds the corner radius: radius
    // 3 and inset 5 give reach 5 and an arc of 0, a sharp inner corner.
    const float reach = std::max(radius, inset);
    const std::array<Point, 4> centers{{{box.right - reach, box.bottom - reach},
                                        {box.left + reach, box.bottom - reach},
                                        {box.left + reach, box.top + reach},
                                        {box.right - reach, box.top + reach}}};
    Outline outline;
    float corner = 0;
    for (const Point center : centers) {
        for (int step = 0; step <= steps; ++step) {
            const float angle = corner + 90.0F * static_cast<float>(step) / static_cast<float>(steps);
            const Point point = center + direction(angle) * (reach - inset);
            // An outline with a negative inset lies outside the box, where the shading would
            // otherwise run past its end colours.
            const float depth = std::clamp((point.y - box.top) / box.height(), 0.0F, 1.0F);
            outline.push_back({pen.transform(point), {}, pen.color * mix(top, bottom, depth)});
        }
        corner += 90;
    }
    return outline;
}

// A fan from the first point fills the shape correctly only because the outline is convex.
void addFan(std::vector<Vertex>& triangles, const Outline& outline) {
    for (std::size_t i = 2; i < outline.size(); ++i)
        triangles.insert(triangles.end(), {outline[0], outline[i - 1], outline[i]});
}

// Both outlines must have the same number of points. The index wraps round to close the ring.
void addBand(std::vector<Vertex>& triangles, const Outline& inner, const Outline& outer) {
    for (std::size_t i = 0; i < inner.size(); ++i) {
        const std::size_t next = (i + 1) % inner.size();
        triangles.insert(triangles.end(),
                         {inner[i], outer[i], outer[next], inner[i], outer[next], inner[next]});
    }
}

} // namespace

Rectangle& Rectangle::rounded(float radius) {
    radius_ = radius;
    return *this;
}

Rectangle& Rectangle::shaded(Color bottom) {
    bottom_ = bottom;
    return *this;
}

Rectangle& Rectangle::stroked(Color color, float strokeWidth) {
    stroke_ = color;
    strokeWidth_ = strokeWidth;
    return *this;
}

void Rectangle::draw(Canvas& canvas, const Pen& pen) const {
    const Rect box = bounds();
    if (box.width() <= 0 || box.height() <= 0)
        return;
    if (radius_ <= 0 && strokeWidth_ <= 0 && !bottom_) {
        if (fill.a > 0)
            Pen{pen.transform, pen.color * fill, pen.blend}.drawRect(canvas, nullptr, box);
        return;
    }

    // Corners may not overlap, so a 100 by 20 box asked for radius 30 gets 10.
    const float radius = std::min({radius_, box.width() / 2, box.height() / 2});
    const Color bottom = bottom_.value_or(fill);
    const bool isStroked = strokeWidth_ > 0;
    std::vector<Vertex> triangles;
    // The fill stops where the stroke begins, so a translucent stroke does not show the fill
    // through it.
    Outline edge = trace(pen, box, radius, strokeWidth_, fill, bottom);
    addFan(triangles, edge);
    if (isStroked) {
        // From here `edge` is the outer border of the box, where the fading band below must start.
        edge = trace(pen, box, radius, 0, stroke_, stroke_);
        addBand(triangles, trace(pen, box, radius, strokeWidth_, stroke_, stroke_), edge);
    }
    if (radius > 0) {
        // A pixel's width of fading edge stands in for antialiasing.
        const Color clear{1, 1, 1, 0};
        addBand(triangles, edge,
                trace(pen, box, radius, -1 / canvas.pixelsPerPoint(), (isStroked ? stroke_ : fill) * clear,
                      (isStroked ? stroke_ : bottom) * clear));
    }
    canvas.drawTriangles(nullptr, triangles, pen.blend);
}

// A box as long as the distance, placed at the midpoint and turned. From (0, 0) to (10, 10) it is
// about 14.1 long, at (5, 5), turned by 45 degrees.
Line::Line(Group& parent, Point from, Point to, float strokeWidth, Color color)
    : Rectangle(parent, length(to - from), strokeWidth, color) {
    at((from + to) * 0.5F)
        .rotated(std::atan2(to.y - from.y, to.x - from.x) * 180 / std::numbers::pi_v<float>);
}

} // namespace morvane
