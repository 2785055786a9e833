/*
 * Turns the local size into world half extents: an edge of -2 at a scale factor of 3 gives 3.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/physics/detail/ShapeDesc.h"

namespace platform {

void BoxCollider::DescribeShape(detail::ShapeDesc& out) const {
    Vector3 scale;
    detail::PlaceShape(transform(), Center(), out, scale);
    out.kind = detail::ShapeDesc::Kind::Box;
    out.halfExtents =
        glm::max(glm::abs(_size) * scale * 0.5f, Vector3(detail::ShapeDesc::MinimumSize));
}

}  // namespace platform
