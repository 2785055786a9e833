#pragma once

#include <glm/gtc/quaternion.hpp>

#include "platform/math/Vector3.h"

namespace platform {

// Rotations. Euler angles are in degrees and applied Z, then X, then Y (so yaw is outermost);
// positive angles turn +Z towards +X about Y, +Y towards +Z about X and +X towards +Y about Z.
// Facing world -Z is Euler (0, 180, 0).
using Quaternion = glm::quat;

namespace Quat {
inline const Quaternion Identity{1.0f, 0.0f, 0.0f, 0.0f};

Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) {
    return Euler(Vector3{x, y, z});
}
// Euler angles of a rotation, each in [0, 360).
Vector3 ToEuler(const Quaternion& rotation);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// The rotation whose +Z points along `forward` and whose +Y leans towards `up`. A zero forward
// gives the identity; a forward parallel to up picks a stable perpendicular.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::Up);
// Angle in degrees between two rotations (0 to 180).
float Angle(const Quaternion& a, const Quaternion& b);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
// `current` turned towards `target` by at most `maxDegrees`.
Quaternion RotateTowards(const Quaternion& current, const Quaternion& target, float maxDegrees);
}  // namespace Quat

}  // namespace platform
