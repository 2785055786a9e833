#pragma once

#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"

namespace platform {

// A solid, upright capsule that walks: it moves only through SimpleMove, which slides it over
// the ground and along the walls of the solid colliders it meets, and pulls it down with
// gravity. It stops a small contact offset short of what it touches. Its object's rotation turns
// the centre offset but never tilts the capsule. Placing its object by hand is a teleport with
// no collision response. A disabled controller (or one on an inactive object) neither moves nor
// touches anything, and its contacts end without callbacks.
class CharacterController final : public Collider {
public:
    // The gap a controller keeps to the surfaces it stops at.
    static constexpr float ContactOffset = 0.01f;

    CharacterController();
    ~CharacterController() override;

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
    // Steepest surface, in degrees from horizontal, that counts as ground (default 45).
    float SlopeLimit() const { return _slopeLimit; }
    void SetSlopeLimit(float degrees) { _slopeLimit = degrees; }

    // Moves for this frame with horizontal `velocity` in units per second (its vertical part is
    // ignored) plus the fall speed that gravity has built up while not on the ground. Solid
    // colliders stop the move and it slides along them; each one run into is reported as a
    // controller hit in the next physics step. Returns whether the controller ends on the ground.
    // Does nothing (and answers false) while the controller takes no part in physics.
    bool SimpleMove(const Vector3& velocity);

    // Whether the last SimpleMove ended on the ground.
    bool IsGrounded() const { return _isGrounded; }
    // The displacement of the last SimpleMove divided by its frame's delta time.
    const Vector3& Velocity() const { return _velocity; }

private:
    void DescribeShape(detail::ShapeDesc& out) const override;

    float _radius = 0.5f;
    float _height = 2.0f;
    float _slopeLimit = 45.0f;
    float _fallSpeed = 0.0f;  // vertical speed built up by gravity, units per second (negative)
    bool _isGrounded = false;
    Vector3 _velocity{0.0f};
};

}  // namespace platform
