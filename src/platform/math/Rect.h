#pragma once

#include "platform/math/Vector3.h"

namespace platform {

// An axis-aligned rectangle: its lower-left corner (x, y) and its size. Used for UI rectangles
// in canvas units, for screen areas in pixels (origin at the bottom-left, y up) and for a
// camera's viewport in fractions of the screen.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float XMin() const { return x; }
    float YMin() const { return y; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Lower and left edges inside, upper and right edges outside, so rectangles that share an
    // edge never both contain a point on it.
    bool Contains(const Vector2& point) const {
        return point.x >= x && point.x < XMax() && point.y >= y && point.y < YMax();
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace platform
