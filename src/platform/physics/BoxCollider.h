#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// A box around the collider's centre, turned and scaled with its object.
class BoxCollider final : public Collider {
public:
    BoxCollider() = default;

    // Edge lengths in the object's local units (default 1 x 1 x 1).
    const Vector3& Size() const { return _size; }
    void SetSize(const Vector3& size) {
        _size = size;
        ShapeChanged();
    }

private:
    void DescribeShape(detail::ShapeDesc& out) const override;

    Vector3 _size{1.0f};
};

}  // namespace platform
