#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform::detail {

// A collider's shape in world space, as its transform makes it at one moment: what a physics
// step copies into the collision world. Sizes are never below MinimumSize, so degenerate
// transforms (zero scale) still give a valid shape.
struct ShapeDesc {
    enum class Kind : uint8_t { Box, Sphere, Capsule };

    static constexpr float MinimumSize = 1e-4f;

    Kind kind = Kind::Sphere;
    Vector3 center{0.0f};  // world
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 halfExtents{0.0f};  // box
    float radius = 0.0f;        // sphere, capsule
    float halfSegment = 0.0f;   // capsule: half the distance between the centres of its caps
    int axis = 1;               // capsule: 0 X, 1 Y, 2 Z in the rotated frame

    bool SamePose(const ShapeDesc& other) const {
        return center == other.center && rotation == other.rotation;
    }
    // Whether the two describe the same shape up to pose (so a built shape can be kept).
    bool SameSize(const ShapeDesc& other) const {
        return kind == other.kind && halfExtents == other.halfExtents && radius == other.radius &&
               halfSegment == other.halfSegment && axis == other.axis;
    }
};

// The world pose of a collider centred at `localCenter` on `transform`; `scale` receives the
// absolute world scale factors.
inline void PlaceShape(const Transform& transform, const Vector3& localCenter, ShapeDesc& out,
                       Vector3& scale) {
    const Vector3 position = transform.Position();
    out.rotation = transform.Rotation();
    const Vector3 lossy = transform.LossyScale();
    scale = glm::abs(lossy);
    out.center = position + out.rotation * (lossy * localCenter);
}

// Fills in a capsule of `radius` and full `height` (caps included) along `axis`.
inline void MakeCapsule(float radius, float height, int axis, ShapeDesc& out) {
    out.radius = std::max(radius, ShapeDesc::MinimumSize);
    out.halfSegment = std::max(height * 0.5f - out.radius, 0.0f);
    out.kind = out.halfSegment > 0.0f ? ShapeDesc::Kind::Capsule : ShapeDesc::Kind::Sphere;
    out.axis = axis;
}

}  // namespace platform::detail
