#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// A sphere around the collider's centre. A scaled object scales the radius by the largest of its
// three scale factors, so the sphere stays round.
class SphereCollider final : public Collider {
public:
    SphereCollider() = default;

    float Radius() const { return _radius; }  // local units, default 0.5
    void SetRadius(float radius) {
        _radius = radius;
        ShapeChanged();
    }

private:
    void DescribeShape(detail::ShapeDesc& out) const override;

    float _radius = 0.5f;
};

}  // namespace platform
