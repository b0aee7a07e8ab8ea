#include "platform/display/geometry.hpp"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace morvane {

float length(Point vector) {
    return std::hypot(vector.x, vector.y);
}

Point direction(float degrees) {
    const float radians = glm::radians(degrees);
    return {std::cos(radians), std::sin(radians)};
}

Rect Rect::joined(const Rect& other) const {
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
}

Rect Rect::intersected(const Rect& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
}

Transform Transform::of(Point position, float degrees, float xScale, float yScale) {
    const Point axis = degrees == 0 ? Point{1, 0} : direction(degrees);
    return {axis.x * xScale, axis.y * xScale, -axis.y * yScale, axis.x * yScale, position.x, position.y};
}

Rect Transform::operator()(const Rect& rect) const {
    const Point middle = (*this)(rect.center());
    const float reachX = (std::abs(a * rect.width()) + std::abs(c * rect.height())) / 2;
    const float reachY = (std::abs(b * rect.width()) + std::abs(d * rect.height())) / 2;
    return {middle.x - reachX, middle.y - reachY, middle.x + reachX, middle.y + reachY};
}

Transform Transform::operator*(const Transform& inner) const {
    const Point origin = (*this)(Point{inner.tx, inner.ty});
    return {a * inner.a + c * inner.b,
            b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,
            b * inner.c + d * inner.d,
            origin.x,
            origin.y};
}

std::optional<Transform> Transform::inverse() const {
    const float determinant = a * d - b * c;
    if (determinant == 0)
        return std::nullopt;
    const Transform linear{d / determinant, -b / determinant, -c / determinant, a / determinant, 0, 0};
    return linear * of({-tx, -ty});
}

} // namespace morvane
