#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include <btBulletCollisionCommon.h>

#include "platform/physics/detail/ShapeDesc.h"

namespace platform {
class Collider;
class GameObject;
}  // namespace platform

namespace platform::detail {

// A collider's collision object in the Bullet world. It belongs to its collider and is kept
// across enable and disable; the physics world adds and removes it.
struct ColliderBody {
    enum class State : uint8_t {
        Out,      // takes no part
        Pending,  // registered; enters the collision world at the next step
        InWorld,  // in the collision world
    };

    ColliderBody(Collider& owner, bool isController);
    ~ColliderBody();
    ColliderBody(const ColliderBody&) = delete;
    ColliderBody& operator=(const ColliderBody&) = delete;

    // Takes on `desc`: rebuilds the Bullet shape when its size changed, then sets the pose.
    // Returns whether the shape was rebuilt.
    bool Apply(const ShapeDesc& desc);
    // Takes on the collider's shape as its transform gives it now.
    void Describe();

    const btConvexShape& Shape() const { return *shape; }
    btConvexShape& Shape() { return *shape; }
    const btTransform& Pose() const { return object.getWorldTransform(); }

    // The object that stands for this collider's body: the nearest of its own object and that
    // object's ancestors that has a character controller, or its own object when none has.
    // Colliders with the same body never pair.
    const GameObject& FindBodyObject() const;
    static bool SameBody(const ColliderBody& x, const ColliderBody& y) {
        return x.bodyObject == y.bodyObject;
    }

    // Takes in what a step needs from the collider and its transform: the trigger flag, the
    // body and the shape. Returns whether the shape's pose or size changed (so it needs new
    // bounds).
    bool Refresh();

    static ColliderBody& Of(const btCollisionObject& object) {
        return *static_cast<ColliderBody*>(object.getUserPointer());
    }

    Collider* collider;
    uint64_t serial;    // the collider's
    bool isController;  // a character controller: solid, and it makes collision pairs
    // As of the last step (or, for bodyObject, the registration if no step has run since).
    bool isTrigger = false;
    const GameObject* bodyObject = nullptr;
    // Whether the collider's object has ContactReceiver components, as seen in step
    // `receiversSeenInStep` with `componentsSeen` components on it.
    bool hasReceivers = false;
    uint64_t receiversSeenInStep = 0;
    std::size_t componentsSeen = 0;
    btCollisionObject object;
    std::unique_ptr<btConvexShape> shape;
    ShapeDesc built;  // the size `shape` was built for
    State state = State::Out;
    std::size_t slot = 0;  // index in the physics world's list for its state
};

}  // namespace platform::detail
