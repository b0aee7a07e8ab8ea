#pragma once

#include <optional>

namespace morvane {

// Content points, with y pointing down.
struct Point {
    float x = 0;
    float y = 0;

    friend bool operator==(Point, Point) = default;
    friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend Point& operator+=(Point& a, Point b) { return a = a + b; }
    friend Point operator*(Point a, float factor) { return {a.x * factor, a.y * factor}; }
};

float length(Point vector);
// The vector of length 1 at that many degrees clockwise from the right.
Point direction(float degrees);

struct Size {
    float width = 0;
    float height = 0;
};

struct Rect {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    static Rect at(Point topLeft, Size size) {
        return {topLeft.x, topLeft.y, topLeft.x + size.width, topLeft.y + size.height};
    }

    float width() const { return right - left; }
    float height() const { return bottom - top; }
    Point center() const { return {(left + right) / 2, (top + bottom) / 2}; }
    bool contains(Point point) const {
        return point.x >= left && point.x <= right && point.y >= top && point.y <= bottom;
    }
    bool overlaps(const Rect& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    Rect joined(const Rect& other) const;
    // Of no width or height, or a negative one, if the two do not overlap.
    Rect intersected(const Rect& other) const;

    friend bool operator==(const Rect&, const Rect&) = default;
};

// An affine map: (x, y) goes to (a x + c y + tx, b x + d y + ty).
struct Transform {
    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    float tx = 0;
    float ty = 0;

    // Scales, then turns clockwise, then moves.
    static Transform of(Point position, float degrees = 0, float xScale = 1, float yScale = 1);

    Point operator()(Point point) const {
        return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty};
    }
    // The upright box around the mapped rectangle.
    Rect operator()(const Rect& rect) const;
    // First `inner`, then this.
    Transform operator*(const Transform& inner) const;
    std::optional<Transform> inverse() const;
};

// From 0 to 1, not premultiplied.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static constexpr Color gray(float level, float alpha = 1) { return {level, level, level, alpha}; }
    static constexpr Color bytes(float red, float green, float blue) {
        return {red / 255, green / 255, blue / 255};
    }

    friend bool operator==(Color, Color) = default;
    friend Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
};

// That share of the way from one value to another.
template <class T>
T mix(T from, T to, float share) {
    return from + (to - from) * share;
}

inline Color mix(Color from, Color to, float share) {
    return {mix(from.r, to.r, share), mix(from.g, to.g, share), mix(from.b, to.b, share),
            mix(from.a, to.a, share)};
}

inline constexpr Color White = Color::gray(1);
inline constexpr Color Black = Color::gray(0);
inline constexpr Color Transparent = Color::gray(0, 0);

} // namespace morvane
