#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/detail/BodyGrid.h"
#include "platform/physics/detail/BodyTable.h"
#include "platform/physics/detail/ColliderBody.h"
#include "platform/physics/detail/ContactDispatcher.h"
#include "platform/physics/detail/ShapePair.h"

namespace platform {
class CharacterController;
class Collider;
}  // namespace platform

namespace platform::detail {

// The physics world behind PhysicsWorld (see its header for the contract). Bodies live in a
// table by serial (BodyTable) with the bounds a dynamic AABB tree would give them; a grid over
// the ground plane (BodyGrid), rebuilt at every step, finds the pairs and the obstacles near a
// moving controller. Shapes are tested exactly in closed form; character controllers move by
// conservative advancement against the solid colliders near them. Bullet's shapes answer the
// ray casts.
class PhysicsWorldImpl {
public:
    // Solid pairs closer than this count as touching (a controller rests ContactOffset away).
    static constexpr btScalar TouchDistance = 0.02f;

    PhysicsWorldImpl();
    ~PhysicsWorldImpl();
    PhysicsWorldImpl(const PhysicsWorldImpl&) = delete;
    PhysicsWorldImpl& operator=(const PhysicsWorldImpl&) = delete;

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Step();
    bool Raycast(const Ray& ray, float maxDistance, int32_t layerMask, RaycastHit& hit) const;
    bool MoveController(CharacterController& controller, const Vector3& motion);

    std::size_t ColliderCount() const { return _table.LiveCount() + _pending.size(); }
    std::size_t ContactCount() const { return _contacts.size(); }

    // In the collision world and not being destroyed.
    static bool TakesPart(const ColliderBody& body);

private:
    enum class PairKind : uint8_t { Trigger, Collision };

    struct Contact {
        ColliderBody* a;  // the collider with the lower serial
        ColliderBody* b;
        uint64_t serialA;  // copies of the two serials, so that ordering reads no body
        uint64_t serialB;
        PairKind kind;
        // Whether a's and b's objects had receivers while receivers were at `receiverEpoch`.
        bool aHears;
        bool bHears;
        uint64_t receiverEpoch;
        Separation separation;  // solid pairs: of a from b at the last step that found them
    };
    struct PairEvent {
        ContactPhase phase;
        Contact contact;
    };
    struct PendingHit {
        ColliderBody* controller;
        ColliderBody* other;
        // Whether the controller's object had receivers while receivers were at
        // `receiverEpoch`.
        bool hears;
        uint64_t receiverEpoch;
        ControllerColliderHit hit;
    };
    struct SweepHit {
        btScalar travel = 0.0f;
        Separation separation;  // of the controller from `body` where it stops
        ColliderBody* body = nullptr;
    };

    static bool Precedes(const Contact& x, const Contact& y);
    static bool Involves(const Contact& contact, const ColliderBody* body) {
        return contact.a == body || contact.b == body;
    }

    // Whether the collider's object has contact receivers now (looked up again only once its
    // set of components changed).
    bool Hears(ColliderBody& body);
    // The same, kept in the table while receivers are at `epoch`.
    bool Hears(BodySlot& slot, uint64_t epoch);
    void ReserveLists();
    // Takes in what the step needs of the slot's collider as it is now, with new bounds when
    // its shape changed.
    void Refresh(BodySlot& slot);
    void RenewBounds(BodySlot& slot);
    void TakeInPending();
    void FindContacts();
    void FindPartners(std::size_t index);
    void TestPair(BodySlot& x, BodySlot& y);
    void QueueEvents();
    void Dispatch();
    void DispatchPair(const PairEvent& event);

    // Controller motion
    void GatherObstacles(const btVector3& aabbMin, const btVector3& aabbMax,
                         const ColliderBody& self, bool byLeaves);
    // The solid colliders a move of up to `reach` from `center` may meet, by serial.
    void GatherForMove(const ColliderBody& self, const btVector3& center, btScalar reach,
                       bool byLeaves);
    bool Sweep(ColliderBody& self, const btVector3& center, const btVector3& direction,
               btScalar maxTravel, SweepHit& hit);
    // Pushes the controller out of what it overlaps; answers whether anything pushed.
    bool Depenetrate(ColliderBody& self, btVector3& center);
    void RecordHit(CharacterController& controller, ColliderBody& self, const SweepHit& hit,
                   const btVector3& moveDirection, btScalar moveLength);

    BodyTable _table;
    BodyGrid _grid;
    std::vector<ColliderBody*> _pending;  // registration order
    std::vector<Contact> _contacts;       // after the last step, in Precedes order
    std::vector<Contact> _found;          // being built by a step
    std::vector<PairEvent> _events;       // being dispatched by a step
    std::vector<PendingHit> _hits;        // controller hits waiting for the next step
    std::vector<PendingHit> _hitsInFlight;
    std::vector<ColliderBody*> _obstacles;
    std::vector<uint32_t> _candidates;  // slot indices found by the grid
    std::vector<const ColliderBody*> _hitThisMove;
    ContactDispatcher _dispatch;
    bool _stepping = false;
};

}  // namespace platform::detail
