/*
 * Describes the capsule in world units from its local radius, height and axis.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/detail/ShapeDesc.h"

namespace platform {

void CapsuleCollider::DescribeShape(detail::ShapeDesc& out) const {
    Vector3 scale;
    detail::PlaceShape(transform(), Center(), out, scale);
    const int axis = static_cast<int>(_direction);
    // The modulo picks the two other axes: for Y (1) they are 2 and 0.
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    detail::MakeCapsule(std::fabs(_radius) * across, std::fabs(_height) * scale[axis], axis, out);
}

}  // namespace platform
