#pragma once

#include <btBulletCollisionCommon.h>

namespace platform::detail {

// How two convex shapes lie to each other: the signed gap between their surfaces (negative
// while they overlap: the depth to push them apart), the unit normal from B towards A, and the
// point of B's surface nearest to A.
struct Separation {
    btScalar distance = 0.0f;
    btVector3 normal{0.0f, 1.0f, 0.0f};
    btVector3 pointOnB{0.0f, 0.0f, 0.0f};
};

// Exact separation of two convex shapes in their poses (GJK, and EPA for overlaps). False when
// the solver finds no answer (degenerate shapes); callers then treat the pair as apart.
bool Separate(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
              const btTransform& poseB, Separation& out);

}  // namespace platform::detail
