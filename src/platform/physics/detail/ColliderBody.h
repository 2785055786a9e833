#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <variant>

#include <btBulletCollisionCommon.h>

#include "platform/physics/detail/ShapeDesc.h"

namespace platform {
class Collider;
class GameObject;
class Transform;
}  // namespace platform

namespace platform::detail {

// Changes whenever a character controller is made or freed anywhere, which may change what
// body a collider belongs to.
uint64_t ControllerEpoch();
void ControllersChanged();

// A collider's record in the physics world, with everything a physics step keeps of it in one
// allocation, its Bullet shape included. It belongs to its collider and is kept across enable and
// disable; the physics world adds and removes it.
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

    // Takes on `desc`: rebuilds the Bullet shape when its size changed.
    void Apply(const ShapeDesc& desc);
    // Takes on the collider's shape as its transform gives it now, unless neither changed
    // since the last time. Returns whether the shape's pose or size changed.
    bool Describe();

    const btConvexShape& Shape() const { return *shape; }
    // The shape's pose in the world, as Bullet takes it.
    btTransform Pose() const;
    // Bullet's bounding box of the shape where `built` puts it; `threshold` grows it on every
    // side (the contact threshold of renewed bounds).
    void Bounds(btVector3& min, btVector3& max, btScalar threshold) const;

    // The object that stands for this collider's body: the nearest of its own object and that
    // object's ancestors that has a character controller, or its own object when none has.
    // Colliders with the same body never pair. The answer is kept with the chain of parents
    // it was found through, and found again once that chain or the set of controllers changed.
    const GameObject& FindBodyObject();
    static bool SameBody(const ColliderBody& x, const ColliderBody& y) {
        return x.bodyObject == y.bodyObject;
    }

    // Takes in what a step needs from the collider and its transform: the trigger flag, the
    // body and the shape (see Describe). Returns whether the shape's pose or size changed, so
    // that it needs new bounds.
    bool Refresh();

    Collider* collider;
    // The collider's object and transform, which are its own for its whole life.
    GameObject* object;
    const Transform* transform;
    uint64_t serial;    // the collider's
    bool isController;  // a character controller: solid, and it makes collision pairs
    // As of the last step (or, for bodyObject, the registration if no step has run since).
    bool isTrigger = false;
    State state = State::Out;
    // Whether the collider's object has ContactReceiver components, as found when receivers
    // were at `receiverEpochSeen` (0: not looked for yet).
    bool hasReceivers = false;
    uint64_t receiverEpochSeen = 0;
    const GameObject* bodyObject = nullptr;
    ShapeDesc built;  // the shape as last taken in; `shape` was built for its size
    // The transform's world version and the collider's shape version `built` was made from.
    uint64_t worldVersionSeen = 0;
    uint64_t shapeVersionSeen = 0;
    std::size_t slot = 0;  // index in the physics world's list for its state

    // The transforms from the collider's own up to its body object (or to the root when no
    // ancestor has a controller), as of `chainEpoch`; empty when not kept.
    static constexpr int kChainCapacity = 4;
    std::array<const Transform*, kChainCapacity> chain{};
    int chainLength = 0;
    bool chainEndsAtRoot = false;
    uint64_t chainEpoch = 0;

    btConvexShape* shape = nullptr;  // in _shapeStorage

private:
    btConvexShape* BuildShape(const ShapeDesc& desc);

    // The Bullet shape lives in the body itself: one allocation per collider.
    std::variant<std::monostate, btBoxShape, btSphereShape, btCapsuleShape, btCapsuleShapeX,
                 btCapsuleShapeZ>
        _shapeStorage;
};

}  // namespace platform::detail
