/*
 * Describes a sphere collider as a placed, scaled shape.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/detail/ShapeDesc.h"

namespace platform {

void SphereCollider::DescribeShape(detail::ShapeDesc& out) const {
    Vector3 scale;
    detail::PlaceShape(transform(), Center(), out, scale);
    out.kind = detail::ShapeDesc::Kind::Sphere;
    // A negative radius counts by its size, and MinimumSize is the floor: radius -0.5 at scale (1,
    // 3, 2) gives 1.5.
    out.radius = std::max(std::fabs(_radius) * std::max({scale.x, scale.y, scale.z}),
                          detail::ShapeDesc::MinimumSize);
}

}  // namespace platform
