#pragma once

#include "platform/math/Vector3.h"

namespace platform {

// The closest points of two segments, [a0, a1] and [b0, b1], as fractions along each (0 at the
// first end, 1 at the second). For parallel segments the middle of the stretch where they face
// each other, so that the answer does not favour either end; a segment of no length answers 0.
struct SegmentClosest {
    float s = 0.0f;  // along a0-a1
    float t = 0.0f;  // along b0-b1

    static SegmentClosest Of(const Vector3& a0, const Vector3& a1, const Vector3& b0,
                             const Vector3& b1);
};

}  // namespace platform
