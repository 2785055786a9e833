#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/detail/ColliderBody.h"
#include "platform/physics/detail/ContactDispatcher.h"
#include "platform/physics/detail/ShapePair.h"

namespace platform {
class CharacterController;
class Collider;
}  // namespace platform

namespace platform::detail {

// The physics world behind PhysicsWorld (see its header for the contract): a Bullet collision
// world with a DBVT broadphase, used for pair finding, AABB queries and ray tests only. Shapes
// are tested exactly in closed form; character controllers move by conservative advancement
// against the solid colliders near them.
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

    std::size_t ColliderCount() const { return _inWorld.size() + _pending.size(); }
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
        Separation separation;  // solid pairs: of a from b at the last step that found them
    };
    struct PairEvent {
        ContactPhase phase;
        Contact contact;
    };
    struct PendingHit {
        ColliderBody* controller;
        ColliderBody* other;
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
    static void RemoveFrom(std::vector<ColliderBody*>& list, ColliderBody& body);
    void ReserveLists();
    void FindContacts();
    void QueueEvents();
    void Dispatch();
    void DispatchPair(const PairEvent& event);

    // Controller motion
    void GatherObstacles(const btVector3& aabbMin, const btVector3& aabbMax,
                         const ColliderBody& self);
    // The solid colliders a move of up to `reach` from `center` may meet, by serial.
    void GatherForMove(const ColliderBody& self, const btVector3& center, btScalar reach);
    bool Sweep(ColliderBody& self, const btVector3& center, const btVector3& direction,
               btScalar maxTravel, SweepHit& hit);
    void Depenetrate(ColliderBody& self, btVector3& center);
    void RecordHit(CharacterController& controller, ColliderBody& self, const SweepHit& hit,
                   const btVector3& moveDirection, btScalar moveLength);

    // Keeps pairs of one body out of the broadphase's pair cache altogether.
    struct BodyPairFilter final : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                     btBroadphaseProxy* proxy1) const override;
    };

    BodyPairFilter _pairFilter;  // outlives the broadphase that calls it
    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher;
    btDbvtBroadphase _broadphase;
    btCollisionWorld _world;

    std::vector<ColliderBody*> _inWorld;
    std::vector<ColliderBody*> _pending;  // registration order
    std::vector<ColliderBody*> _moved;    // bodies whose bounds a step must renew
    std::vector<Contact> _contacts;       // after the last step, in Precedes order
    std::vector<Contact> _found;          // being built by a step
    std::vector<PairEvent> _events;       // being dispatched by a step
    std::vector<PendingHit> _hits;        // controller hits waiting for the next step
    std::vector<PendingHit> _hitsInFlight;
    std::vector<ColliderBody*> _obstacles;
    std::vector<const ColliderBody*> _hitThisMove;
    ContactDispatcher _dispatch;
    bool _stepping = false;
};

}  // namespace platform::detail
