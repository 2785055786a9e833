#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace platform {

class PhysicsWorld;

namespace detail {
struct ColliderBody;
struct ShapeDesc;
class PhysicsWorldImpl;
}  // namespace detail

// Base of the collision shapes (box, sphere, capsule, character controller). A collider takes
// part in physics while it is enabled on an active object: from the first physics step after it
// was enabled until the moment it is disabled, its object deactivated or destroy requested. Its
// shape follows the object's world position, rotation and scale, read at every physics step.
// Contacts are reported to the components of its object that derive from ContactReceiver.
// Colliders of one body (see PhysicsWorld) never pair with each other.
//
// Only character controllers move by themselves, and only through SimpleMove; placing any
// collider's object by hand is a teleport that the next physics step takes up.
class Collider : public Component {
public:
    ~Collider() override;

    // Offset of the shape's centre in the object's local space (scaled and rotated with it).
    const Vector3& Center() const { return _center; }
    void SetCenter(const Vector3& center) {
        _center = center;
        ShapeChanged();
    }

    // A trigger reports overlaps and blocks nothing; a solid collider blocks character
    // controllers and is hit by ray casts.
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger) { _isTrigger = isTrigger && _canBeTrigger; }

    // Creation order of colliders. Contacts found in one physics step are reported in the order
    // of the serials of their colliders, never of memory addresses.
    uint64_t Serial() const { return _serial; }

protected:
    // `canBeTrigger` false for character controllers, which are always solid.
    explicit Collider(bool canBeTrigger = true);

    void OnEnable() final;
    void OnDisable() final;

    // Every setter of a size or offset calls this, so that a step knows to describe the shape
    // again even when the transform kept still.
    void ShapeChanged() { ++_shapeVersion; }

    // The physics world this collider is registered with; null while it takes no part.
    PhysicsWorld* AttachedWorld() const { return _world; }

private:
    friend class detail::PhysicsWorldImpl;
    friend struct detail::ColliderBody;

    // This collider's shape in world space, from its object's transform as it is now.
    virtual void DescribeShape(detail::ShapeDesc& out) const = 0;

    Vector3 _center{0.0f};
    bool _isTrigger = false;
    bool _canBeTrigger;
    uint64_t _serial;
    uint64_t _shapeVersion = 0;
    PhysicsWorld* _world = nullptr;
    // The collision object, made on first registration and kept for later ones.
    std::unique_ptr<detail::ColliderBody> _body;
};

}  // namespace platform
