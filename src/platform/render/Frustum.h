#pragma once

#include <array>

#include <glm/mat4x4.hpp>

#include "platform/math/Vector3.h"
#include "platform/render/Bounds.h"

namespace platform {

// The six planes of a camera's view volume, each (normal, distance) with the normal pointing
// inwards: a point p is inside a plane when dot(normal, p) + distance >= 0.
struct Frustum {
    std::array<Vector4, 6> planes{};

    // From a view-projection matrix whose clip volume is -w..w on every axis.
    static Frustum FromViewProjection(const glm::mat4& viewProjection) {
        Frustum frustum;
        const glm::mat4 m = glm::transpose(viewProjection);  // rows as columns
        frustum.planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1],
                          m[3] - m[1], m[3] + m[2], m[3] - m[2]};
        for (Vector4& plane : frustum.planes) {
            plane /= glm::length(Vector3(plane));
        }
        return frustum;
    }

    // False only when the box lies wholly outside one plane. Boxes near a corner of the volume
    // may pass although they miss it; that only costs a draw.
    bool Intersects(const Bounds& box) const {
        for (const Vector4& plane : planes) {
            const Vector3 normal(plane);
            const float reach = glm::dot(glm::abs(normal), box.extents);
            if (glm::dot(normal, box.center) + plane.w + reach < 0.0f) {
                return false;
            }
        }
        return true;
    }
};

}  // namespace platform
