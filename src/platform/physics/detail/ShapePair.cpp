// Closed-form tests between the engine's three shapes. A sphere is a capsule whose segment has
// no length, so every test is between rounded segments and boxes:
//   - segment against segment: the closest points of two segments;
//   - segment against box: in the box's frame, the segment either crosses the box (then the
//     shallowest face push separates them) or its closest point to the box lies at one of its
//     ends or on one of the box's twelve edges;
//   - box against box: separating axes (overlap only; no contact needs its depth).

#include "platform/physics/detail/ShapePair.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/math/SegmentClosest.h"

namespace platform::detail {

namespace {

constexpr float kParallel = 1e-12f;
// Below this distance between the cores two shapes have no defined normal of their own.
constexpr float kCoincident = 1e-6f;

bool IsIdentity(const Quaternion& rotation) {
    return rotation == Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}

struct Segment {
    Vector3 p;
    Vector3 q;
    float radius;
};

Segment SegmentOf(const ShapeDesc& shape) {
    if (shape.kind == ShapeDesc::Kind::Sphere) {
        return {shape.center, shape.center, shape.radius};
    }
    Vector3 half(0.0f);
    half[shape.axis] = shape.halfSegment;
    // Controllers are always upright: no rotation to apply.
    const Vector3 along = IsIdentity(shape.rotation) ? half : shape.rotation * half;
    return {shape.center - along, shape.center + along, shape.radius};
}

// Closest points `onA` of [a0, a1] and `onB` of [b0, b1].
void ClosestPoints(const Vector3& a0, const Vector3& a1, const Vector3& b0, const Vector3& b1,
                   Vector3& onA, Vector3& onB) {
    const SegmentClosest closest = SegmentClosest::Of(a0, a1, b0, b1);
    onA = a0 + (a1 - a0) * closest.s;
    onB = b0 + (b1 - b0) * closest.t;
}

float LengthSquared(const Vector3& v) {
    return glm::dot(v, v);
}

// A box in its own frame: the axis-aligned box [-half, half].
struct BoxFrame {
    Vector3 center;
    Quaternion rotation;
    Quaternion inverse;
    Vector3 half;

    bool turned;  // most boxes (ground, walls) are not, and skip the rotations

    explicit BoxFrame(const ShapeDesc& box)
        : center(box.center),
          rotation(box.rotation),
          inverse(glm::conjugate(box.rotation)),
          half(box.halfExtents),
          turned(!IsIdentity(box.rotation)) {}
    Vector3 ToLocal(const Vector3& world) const {
        return turned ? inverse * (world - center) : world - center;
    }
    Vector3 ToWorld(const Vector3& local) const {
        return center + (turned ? rotation * local : local);
    }
    Vector3 Direction(const Vector3& local) const { return turned ? rotation * local : local; }
};

// Whether the segment [p, q] meets the closed box [-h, h] (slab clipping).
bool Crosses(const Vector3& p, const Vector3& q, const Vector3& h) {
    // Both ends beyond one face: the common case of anything standing on the ground.
    for (int k = 0; k < 3; ++k) {
        if ((p[k] > h[k] && q[k] > h[k]) || (p[k] < -h[k] && q[k] < -h[k])) {
            return false;
        }
    }
    float enter = 0.0f;
    float exit = 1.0f;
    const Vector3 d = q - p;
    for (int k = 0; k < 3; ++k) {
        if (std::fabs(d[k]) < kParallel) {
            if (p[k] < -h[k] || p[k] > h[k]) {
                return false;
            }
            continue;
        }
        float t0 = (-h[k] - p[k]) / d[k];
        float t1 = (h[k] - p[k]) / d[k];
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) {
            return false;
        }
    }
    return true;
}

int Region(float value, float half) {
    return value < -half ? -1 : (value > half ? 1 : 0);
}

// Closest points of the segment [p, q] (not crossing the box) and the box [-h, h], in the box's
// frame; answers their squared distance.
float SegmentToBox(const Vector3& p, const Vector3& q, const Vector3& h, Vector3& onSegment,
                   Vector3& onBox) {
    const Vector3 clampP = glm::clamp(p, -h, h);
    const Vector3 clampQ = glm::clamp(q, -h, h);
    const float dp = LengthSquared(p - clampP);
    const float dq = LengthSquared(q - clampQ);
    onSegment = dp <= dq ? p : q;
    onBox = dp <= dq ? clampP : clampQ;
    float best = std::min(dp, dq);
    // Both ends beyond the same face, within its outline: the whole segment is, and one of its
    // ends is nearest (the common case of a walker over the ground).
    int outside = 0;
    for (int k = 0; k < 3; ++k) {
        const int rp = Region(p[k], h[k]);
        if (rp != Region(q[k], h[k])) {
            outside = 2;
            break;
        }
        outside += rp != 0 ? 1 : 0;
    }
    if (outside == 1 || p == q) {
        return best;
    }
    for (int k = 0; k < 3; ++k) {
        const int i = (k + 1) % 3;
        const int j = (k + 2) % 3;
        for (const float si : {-1.0f, 1.0f}) {
            for (const float sj : {-1.0f, 1.0f}) {
                Vector3 e0(0.0f);
                e0[i] = si * h[i];
                e0[j] = sj * h[j];
                Vector3 e1 = e0;
                e0[k] = -h[k];
                e1[k] = h[k];
                Vector3 a;
                Vector3 b;
                ClosestPoints(p, q, e0, e1, a, b);
                const float d = LengthSquared(a - b);
                if (d < best) {
                    best = d;
                    onSegment = a;
                    onBox = b;
                }
            }
        }
    }
    return best;
}

// The shallowest push along one of the box's face normals that takes the segment [p, q]
// (crossing the box [-h, h]) out of it, in the box's frame.
void PushOut(const Vector3& p, const Vector3& q, const Vector3& h, float& depth, Vector3& normal,
             Vector3& onBox) {
    depth = std::numeric_limits<float>::max();
    for (int k = 0; k < 3; ++k) {
        for (const float sign : {1.0f, -1.0f}) {
            const float deepest = sign > 0.0f ? std::min(p[k], q[k]) : std::max(p[k], q[k]);
            const float push = h[k] - sign * deepest;
            if (push < depth) {
                depth = push;
                normal = Vector3(0.0f);
                normal[k] = sign;
                const Vector3& end = (sign * p[k] <= sign * q[k]) ? p : q;
                onBox = glm::clamp(end, -h, h);
                onBox[k] = sign * h[k];
            }
        }
    }
}

void SeparateSegments(const Segment& a, const Segment& b, Separation& out) {
    Vector3 onA;
    Vector3 onB;
    ClosestPoints(a.p, a.q, b.p, b.q, onA, onB);
    const Vector3 between = onA - onB;
    const float length = std::sqrt(LengthSquared(between));
    Vector3 normal;
    if (length > kCoincident) {
        normal = between / length;
    } else {
        // Cores that meet: push apart across B's axis (or up, for two spheres at one point).
        const Vector3 axis = b.q - b.p;
        const Vector3 across = glm::cross(axis, Vector3(0.0f, 1.0f, 0.0f));
        normal = LengthSquared(across) > kParallel
                     ? glm::normalize(glm::cross(across, axis))
                     : (LengthSquared(axis) > kParallel ? Vector3(1.0f, 0.0f, 0.0f)
                                                        : Vector3(0.0f, 1.0f, 0.0f));
    }
    out.distance = length - a.radius - b.radius;
    out.normal = normal;
    out.pointOnB = onB + normal * b.radius;
}

void SeparateSegmentFromBox(const Segment& a, const ShapeDesc& box, bool boxIsA, Separation& out) {
    const BoxFrame frame(box);
    const Vector3 p = frame.ToLocal(a.p);
    const Vector3 q = frame.ToLocal(a.q);
    Vector3 onSegment;
    Vector3 onBox;
    Vector3 normal;
    float distance = 0.0f;
    const float length = Crosses(p, q, frame.half)
                             ? 0.0f
                             : std::sqrt(SegmentToBox(p, q, frame.half, onSegment, onBox));
    if (length > kCoincident) {
        normal = (onSegment - onBox) / length;
        distance = length - a.radius;
    } else {
        float depth = 0.0f;
        PushOut(p, q, frame.half, depth, normal, onBox);
        distance = -depth - a.radius;
    }
    const Vector3 worldNormal = frame.Direction(normal);
    const Vector3 worldOnBox = frame.ToWorld(onBox);
    if (!boxIsA) {
        out.normal = worldNormal;
        out.pointOnB = worldOnBox;
    } else {
        // Seen from the box: the normal points from the segment to the box, and B's nearest
        // point is on the rounded segment's surface.
        out.normal = -worldNormal;
        out.pointOnB = worldOnBox + worldNormal * distance;
    }
    out.distance = distance;
}

bool SegmentOverlapsBox(const Segment& a, const ShapeDesc& box) {
    const BoxFrame frame(box);
    const Vector3 p = frame.ToLocal(a.p);
    const Vector3 q = frame.ToLocal(a.q);
    if (Crosses(p, q, frame.half)) {
        return true;
    }
    Vector3 onSegment;
    Vector3 onBox;
    return SegmentToBox(p, q, frame.half, onSegment, onBox) < a.radius * a.radius;
}

// Separating axes of two boxes: their six face normals and the nine crossings of their edges.
bool BoxesOverlap(const ShapeDesc& a, const ShapeDesc& b) {
    const glm::mat3 ra = glm::mat3_cast(a.rotation);
    const glm::mat3 rb = glm::mat3_cast(b.rotation);
    const Vector3 between = b.center - a.center;
    const auto apart = [&](const Vector3& axis) {
        if (LengthSquared(axis) < kParallel) {
            return false;  // parallel edges: their faces' axes decide
        }
        float reach = 0.0f;
        for (int k = 0; k < 3; ++k) {
            reach += a.halfExtents[k] * std::fabs(glm::dot(ra[k], axis)) +
                     b.halfExtents[k] * std::fabs(glm::dot(rb[k], axis));
        }
        return std::fabs(glm::dot(between, axis)) >= reach;
    };
    for (int k = 0; k < 3; ++k) {
        if (apart(ra[k]) || apart(rb[k])) {
            return false;
        }
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (apart(glm::cross(ra[i], rb[j]))) {
                return false;
            }
        }
    }
    return true;
}

bool IsBox(const ShapeDesc& shape) {
    return shape.kind == ShapeDesc::Kind::Box;
}

}  // namespace

bool Overlap(const ShapeDesc& a, const ShapeDesc& b) {
    if (IsBox(a) && IsBox(b)) {
        return BoxesOverlap(a, b);
    }
    if (IsBox(a) || IsBox(b)) {
        return SegmentOverlapsBox(SegmentOf(IsBox(a) ? b : a), IsBox(a) ? a : b);
    }
    const Segment sa = SegmentOf(a);
    const Segment sb = SegmentOf(b);
    Vector3 onA;
    Vector3 onB;
    ClosestPoints(sa.p, sa.q, sb.p, sb.q, onA, onB);
    const float reach = sa.radius + sb.radius;
    return LengthSquared(onA - onB) < reach * reach;
}

bool Separate(const ShapeDesc& a, const ShapeDesc& b, Separation& out) {
    if (IsBox(a) && IsBox(b)) {
        return false;
    }
    if (IsBox(b)) {
        SeparateSegmentFromBox(SegmentOf(a), b, /*boxIsA=*/false, out);
    } else if (IsBox(a)) {
        SeparateSegmentFromBox(SegmentOf(b), a, /*boxIsA=*/true, out);
    } else {
        SeparateSegments(SegmentOf(a), SegmentOf(b), out);
    }
    return true;
}

}  // namespace platform::detail
