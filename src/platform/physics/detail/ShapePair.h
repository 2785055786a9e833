#pragma once

#include "platform/math/Vector3.h"
#include "platform/physics/detail/ShapeDesc.h"

namespace platform::detail {

// How two shapes lie to each other: the signed gap between their surfaces (negative while they
// overlap: the depth to push them apart), the unit normal from B towards A, and the point of
// B's surface nearest to A.
struct Separation {
    float distance = 0.0f;
    Vector3 normal{0.0f, 1.0f, 0.0f};
    Vector3 pointOnB{0.0f};
};

// Whether two shapes in world space overlap: true only when their insides meet, so shapes that
// just touch do not. Exact for every pair of spheres, capsules and boxes.
bool Overlap(const ShapeDesc& a, const ShapeDesc& b);

// How `a` lies to `b` (see Separation), exact while they are apart. While they overlap the
// depth and normal are those of the shallowest push that parts them along a face normal of a
// box, or along the line between the cores of two capsules. False for two boxes, which no
// caller needs (every solid contact has a character controller on one side).
bool Separate(const ShapeDesc& a, const ShapeDesc& b, Separation& out);

}  // namespace platform::detail
