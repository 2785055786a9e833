#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// A capsule around the collider's centre along one of the object's local axes, turned with the
// object. Its height counts the two caps; a height below twice the radius gives a sphere. Scale
// along the axis stretches the height, the larger of the other two scale factors the radius.
class CapsuleCollider final : public Collider {
public:
    enum class Axis : int { X = 0, Y = 1, Z = 2 };

    CapsuleCollider() = default;

    float Radius() const { return _radius; }  // local units, default 0.5
    void SetRadius(float radius) {
        _radius = radius;
        ShapeChanged();
    }
    float Height() const { return _height; }  // local units, caps included, default 2
    void SetHeight(float height) {
        _height = height;
        ShapeChanged();
    }
    Axis Direction() const { return _direction; }  // default Y
    void SetDirection(Axis direction) {
        _direction = direction;
        ShapeChanged();
    }

private:
    void DescribeShape(detail::ShapeDesc& out) const override;

    float _radius = 0.5f;
    float _height = 2.0f;
    Axis _direction = Axis::Y;
};

}  // namespace platform
