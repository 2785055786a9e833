/*
 * Walks an upright capsule by handing one motion per call to the physics world, which moves the
 * object and answers whether it ended on the ground. Fall speed carries over between calls until a
 * move lands.
 */
#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/ColliderBody.h"
#include "platform/physics/detail/ShapeDesc.h"

namespace platform {

CharacterController::CharacterController() : Collider(/*canBeTrigger=*/false) {
    detail::ControllersChanged();
}

CharacterController::~CharacterController() {
    detail::ControllersChanged();
}

bool CharacterController::SimpleMove(const Vector3& velocity) {
    PhysicsWorld* world = AttachedWorld();
    if (world == nullptr || IsDestroyRequested()) {
        return false;
    }
    const float dt = Time::DeltaTime();
    // Gravity is added before the move, so a grounded controller, reset to 0 last time, still
    // moves by Gravity.y * dt * dt and can meet the ground again.
    _fallSpeed += Physics::Gravity.y * dt;
    // A non-finite speed (a division by zero upstream) must not poison the position.
    const bool finite = std::isfinite(velocity.x) && std::isfinite(velocity.z);
    const Vector3 motion = finite ? Vector3(velocity.x * dt, _fallSpeed * dt, velocity.z * dt)
                                  : Vector3(0.0f, _fallSpeed * dt, 0.0f);
    const Vector3 before = transform().Position();
    _isGrounded = world->MoveController(*this, motion);
    if (_isGrounded) {
        _fallSpeed = 0.0f;
    }
    // Measured from the positions, not the request, so a blocked move shows as slower; a zero
    // delta time gives zero instead of a division by zero.
    _velocity = dt > 0.0f ? (transform().Position() - before) / dt : Vec3::Zero;
    return _isGrounded;
}

void CharacterController::DescribeShape(detail::ShapeDesc& out) const {
    Vector3 scale;
    detail::PlaceShape(transform(), Center(), out, scale);
    // Always upright: the object's rotation moves the centre but never tilts the capsule.
    out.rotation = Quat::Identity;
    detail::MakeCapsule(std::fabs(_radius) * std::max(scale.x, scale.z),
                        std::fabs(_height) * scale.y, 1, out);
}

}  // namespace platform
