/*
 * Forwards ray casts to the physics world of the current engine, looked up anew on each call, so
 * no pointer outlives an engine; a missing engine or module counts as a miss.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

bool Physics::Raycast(const Ray& ray, float maxDistance, int32_t layerMask, RaycastHit& hit) {
    Engine* engine = Engine::Current();
    PhysicsWorld* world = engine != nullptr ? engine->FindModule<PhysicsWorld>() : nullptr;
    return world != nullptr && world->Raycast(ray, maxDistance, layerMask, hit);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int32_t layerMask) {
    RaycastHit ignored;
    return Raycast(ray, maxDistance, layerMask, ignored);
}

}  // namespace platform
