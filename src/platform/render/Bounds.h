#pragma once

#include <glm/mat4x4.hpp>

#include "platform/math/Vector3.h"

namespace platform {

// An axis-aligned box: a centre and the half size along each axis.
struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};

    static Bounds FromMinMax(const Vector3& min, const Vector3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }

    // The smallest axis-aligned box holding this box after `matrix` (an affine transform).
    Bounds Transformed(const glm::mat4& matrix) const {
        const Vector3 newCenter = Vector3(matrix * glm::vec4(center, 1.0f));
        Vector3 newExtents{0.0f};
        for (int column = 0; column < 3; ++column) {
            newExtents += glm::abs(Vector3(matrix[column])) * extents[column];
        }
        return {newCenter, newExtents};
    }
};

}  // namespace platform
