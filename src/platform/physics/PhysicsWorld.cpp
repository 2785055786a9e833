/*
 * Hooks the physics step into the engine's frame and hands every call on to the implementation
 * object, which this class alone owns.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Engine.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/detail/PhysicsWorldImpl.h"

namespace platform {

PhysicsWorld::PhysicsWorld(Engine& engine) : _impl(std::make_unique<detail::PhysicsWorldImpl>()) {
    // The callback holds a bare `this`, so the world must stay alive for as long as the engine can
    // run the phase.
    engine.AddPhaseStep(FramePhase::Physics, [this] { Step(); });
}

// Defaulted here because unique_ptr needs the complete PhysicsWorldImpl to delete it, and the
// header only declares that type.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step() {
    _impl->Step();
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int32_t layerMask,
                           RaycastHit& hit) const {
    return _impl->Raycast(ray, maxDistance, layerMask, hit);
}

std::size_t PhysicsWorld::ColliderCount() const {
    return _impl->ColliderCount();
}

std::size_t PhysicsWorld::ContactCount() const {
    return _impl->ContactCount();
}

void PhysicsWorld::Register(Collider& collider) {
    _impl->Register(collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
    _impl->Unregister(collider);
}

bool PhysicsWorld::MoveController(CharacterController& controller, const Vector3& motion) {
    return _impl->MoveController(controller, motion);
}

}  // namespace platform
