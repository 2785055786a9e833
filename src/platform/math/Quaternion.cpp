#include "platform/math/Quaternion.h"

#include <glm/gtx/euler_angles.hpp>

#include <algorithm>
#include <cmath>

namespace platform::Quat {

namespace {

float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // fmod of a value a hair under 0 can land on exactly 360 after the addition.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quaternion Euler(const Vector3& degrees) {
    const Vector3 r = glm::radians(degrees);
    const Quaternion qx = glm::angleAxis(r.x, Vector3{1, 0, 0});
    const Quaternion qy = glm::angleAxis(r.y, Vector3{0, 1, 0});
    const Quaternion qz = glm::angleAxis(r.z, Vector3{0, 0, 1});
    return glm::normalize(qy * qx * qz);
}

Vector3 ToEuler(const Quaternion& rotation) {
    // R = Ry * Rx * Rz, which is GLM's Y-X-Z extraction.
    const glm::mat4 m = glm::mat4_cast(glm::normalize(rotation));
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(m, y, x, z);
    return Vector3{Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 n = Vec3::Normalized(axis);
    if (n == Vec3::Zero) {
        return Identity;
    }
    return glm::angleAxis(glm::radians(degrees), n);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 z = Vec3::Normalized(forward);
    if (z == Vec3::Zero) {
        return Identity;
    }
    Vector3 x = glm::cross(up, z);
    if (glm::dot(x, x) < 1e-12f) {
        // Looking straight along `up`: any right vector works; take one that is stable.
        x = glm::cross(std::abs(z.z) < 0.9f ? Vec3::Forward : Vec3::Right, z);
    }
    x = glm::normalize(x);
    const Vector3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // atan2 of the relative rotation stays accurate for tiny angles, where acos of a dot product
    // near 1 loses most of its digits.
    const Quaternion r = glm::inverse(glm::normalize(a)) * glm::normalize(b);
    const float sine = glm::length(glm::vec3(r.x, r.y, r.z));
    return glm::degrees(2.0f * std::atan2(sine, std::abs(r.w)));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f)));
}

Quaternion RotateTowards(const Quaternion& current, const Quaternion& target, float maxDegrees) {
    const float angle = Angle(current, target);
    if (angle < 1e-4f) {
        return target;
    }
    return Slerp(current, target, std::min(1.0f, maxDegrees / angle));
}

}  // namespace platform::Quat
