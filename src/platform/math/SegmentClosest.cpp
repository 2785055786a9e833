#include "platform/math/SegmentClosest.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace platform {

namespace {

// Squared lengths and determinants below this count as none: the segments are points or parallel.
constexpr float kParallel = 1e-12f;

}  // namespace

SegmentClosest SegmentClosest::Of(const Vector3& a0, const Vector3& a1, const Vector3& b0,
                                  const Vector3& b1) {
    const Vector3 da = a1 - a0;
    const Vector3 db = b1 - b0;
    const Vector3 r = a0 - b0;
    const float a = glm::dot(da, da);
    const float e = glm::dot(db, db);
    const float f = glm::dot(db, r);
    if (a <= kParallel && e <= kParallel) {
        return {};
    }
    if (a <= kParallel) {
        return {0.0f, std::clamp(f / e, 0.0f, 1.0f)};
    }
    const float c = glm::dot(da, r);
    if (e <= kParallel) {
        return {std::clamp(-c / a, 0.0f, 1.0f), 0.0f};
    }
    const float b = glm::dot(da, db);
    const float denominator = a * e - b * b;
    float s = 0.0f;
    if (denominator > kParallel * a * e) {
        s = std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f);
    } else {
        // Parallel: where B's ends project on A, clamped, then the middle of that.
        const float s0 = std::clamp(-c / a, 0.0f, 1.0f);
        const float s1 = std::clamp((b - c) / a, 0.0f, 1.0f);
        s = 0.5f * (s0 + s1);
    }
    float t = (b * s + f) / e;
    if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
    } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
    }
    return {s, t};
}

}  // namespace platform
