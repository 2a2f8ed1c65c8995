#pragma once

#include "platform/math/Vector2.h"

namespace Engine {

// An axis-aligned rectangle in 2D: its corner with the smallest coordinates and its size, y
// growing upwards. It is what a 3D box becomes when its depth is dropped.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr bool operator==(const Rect&) const = default;

    static constexpr Rect FromMinMax(Vector2 min, Vector2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Min() const { return {XMin(), YMin()}; }
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // The area both cover; a rectangle of no size where they do not meet.
    static constexpr Rect Intersection(const Rect& a, const Rect& b) {
        const float left = a.XMin() > b.XMin() ? a.XMin() : b.XMin();
        const float bottom = a.YMin() > b.YMin() ? a.YMin() : b.YMin();
        const float right = a.XMax() < b.XMax() ? a.XMax() : b.XMax();
        const float top = a.YMax() < b.YMax() ? a.YMax() : b.YMax();
        return {left, bottom, right > left ? right - left : 0.0f,
                top > bottom ? top - bottom : 0.0f};
    }

    // Edges included, as in the layout rectangles of the user interface, so that a point on a
    // shared border belongs to both neighbours.
    constexpr bool Contains(Vector2 point) const {
        return point.x >= XMin() && point.x <= XMax() && point.y >= YMin() && point.y <= YMax();
    }
};

}  // namespace Engine
