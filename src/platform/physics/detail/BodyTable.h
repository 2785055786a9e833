#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include "platform/physics/detail/ShapeDesc.h"

namespace platform {
class GameObject;
}

namespace platform::detail {

struct ColliderBody;

// What a physics step and a controller query read of one body in the world, kept in one dense
// record so that a pass over the world walks memory in order.
//
// Bounds follow the policy of Bullet's dynamic AABB tree, number for number, because obstacle
// sets and the clipping of ray casts are defined by them: `box` is the shape's bounding box grown
// by Bullet's contact threshold, and `leaf` holds it, stretched by a margin and, ahead of the
// motion, by half the box's size, so that a walking body renews its leaf only every few steps.
// A body whose box kept still through a whole step settles: its leaf shrinks back to its box.
struct BodySlot {
    static constexpr uint8_t kSettled = 2;  // the stage of a body that kept still

    // What a pass that pairs one body with every other reads, together at the front.
    ColliderBody* body = nullptr;  // null once it left the world (dropped at the next step)
    uint64_t serial = 0;
    const GameObject* bodyObject = nullptr;  // as of the last step
    bool isTrigger = false;                  // as of the last step
    bool isController = false;
    uint8_t stage = 0;  // the stage count when the box was last renewed, or kSettled
    // Whether the body's object had receivers while receivers were at `receiverEpoch`.
    bool hears = false;
    btVector3 boxMin;
    btVector3 boxMax;

    uint64_t receiverEpoch = 0;
    btDbvtVolume leaf;
    ShapeDesc shape;  // the body's shape as of the last step
};

// The bodies in the world, by serial, with the bounds policy above.
class BodyTable {
public:
    std::vector<BodySlot>& Slots() { return _slots; }
    const std::vector<BodySlot>& Slots() const { return _slots; }
    std::size_t LiveCount() const { return _slots.size() - _left; }

    // Takes `body` in with the bounds `min`, `max` of its shape (without the contact threshold)
    // at the end of the table; SortNew puts the bodies taken in since the last call in their
    // place by serial.
    void Enter(ColliderBody& body, const btVector3& min, const btVector3& max);
    void SortNew(std::size_t firstNew);
    // Starts the slot's bounds afresh, as on entry (a body taken into another body).
    void Place(BodySlot& slot, const btVector3& min, const btVector3& max) const;
    // Takes in the new bounds of its shape, contact threshold included.
    void Renew(BodySlot& slot, const btVector3& min, const btVector3& max) const;
    // The body leaves at once; its slot is dropped by Compact.
    void Leave(ColliderBody& body);
    void Compact();
    // The end of a step's bounds updates: bodies not renewed since the step before settle.
    void Settle();
    // The union of every leaf: the world's bounds.
    void Bounds(btVector3& lo, btVector3& hi) const;

private:
    void Reindex(std::size_t from);

    std::vector<BodySlot> _slots;
    std::size_t _left = 0;  // slots of bodies that left
    uint8_t _stage = 0;
};

}  // namespace platform::detail
