#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/core/EngineModule.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class CharacterController;
class Collider;
class Engine;

namespace detail {
class PhysicsWorldImpl;
}

// The engine's collision subsystem (collision detection only: nothing here is simulated).
//
// Bodies: an object with a character controller, together with its descendants that have no
// controller of their own, is one body, the way a moving thing is built from a root and child
// objects holding its hit boxes. A descendant with its own controller starts a body of its own.
// An object that is not part of such a tree is a body by itself. Colliders of one body never
// pair with each other and a controller never runs into them, so a zombie's hit-box trigger on
// a child object hears the other bodies it overlaps but not its own controller.
//
// Each frame, in the physics phase, Step
//   1. takes in the colliders enabled since the last step,
//   2. copies every collider's world pose and size from its transform,
//   3. finds the pairs of colliders of different bodies whose shapes really overlap (at least
//      one a trigger) or touch (both solid, at least one a character controller),
//   4. reports, in this order: the controller hits of the SimpleMove calls since the last step
//      (in call order, to the controller's object), then for every pair, ordered by the lower
//      and then the higher serial of its two colliders, enter, stay or exit; each pair callback
//      goes to the enabled ContactReceiver components of the older collider's object and then
//      of the other's.
// A collider that stops taking part (disabled, object deactivated, destroy requested) drops out
// at once: its pending callbacks and its pairs end without any exit callback on either side.
// Ray casts and controller moves see every collider where the last step (or, for a controller,
// its last move) put it.
class PhysicsWorld final : public EngineModule {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One physics step (the engine runs it in the physics phase; benchmarks call it directly).
    // Not re-entrant: a call from inside a contact callback is refused with an error.
    void Step();

    // See Physics::Raycast.
    bool Raycast(const Ray& ray, float maxDistance, int32_t layerMask, RaycastHit& hit) const;

    // Colliders taking part, including those waiting for the next step.
    std::size_t ColliderCount() const;
    // Trigger and collision pairs in contact after the last step.
    std::size_t ContactCount() const;

private:
    friend class Collider;
    friend class CharacterController;

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    // Moves a registered controller's object by `motion` with collision response; answers
    // whether it ends on the ground.
    bool MoveController(CharacterController& controller, const Vector3& motion);

    std::unique_ptr<detail::PhysicsWorldImpl> _impl;
};

}  // namespace platform
