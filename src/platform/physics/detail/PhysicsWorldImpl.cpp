#include "platform/physics/detail/PhysicsWorldImpl.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/detail/BulletMath.h"

namespace platform::detail {

namespace {

// Accepts the nearest solid collider on a layer of the mask that takes part.
class RayFilter final : public btCollisionWorld::ClosestRayResultCallback {
public:
    RayFilter(const btVector3& from, const btVector3& to, int32_t layerMask)
        : ClosestRayResultCallback(from, to), _layerMask(layerMask) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto& body =
            ColliderBody::Of(*static_cast<btCollisionObject*>(proxy->m_clientObject));
        const Collider& collider = *body.collider;
        return PhysicsWorldImpl::TakesPart(body) && !collider.IsTrigger() &&
               LayerMask::Contains(_layerMask, collider.gameObject().Layer());
    }

private:
    int32_t _layerMask;
};

// Where a ray leaves the box [lo, hi], or a negative value when it misses the box.
float ExitDistance(const btVector3& origin, const btVector3& direction, const btVector3& lo,
                   const btVector3& hi) {
    float enter = 0.0f;
    float exit = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        const float o = origin[axis];
        const float d = direction[axis];
        if (std::fabs(d) < 1e-12f) {
            if (o < lo[axis] || o > hi[axis]) {
                return -1.0f;
            }
            continue;
        }
        float t1 = (lo[axis] - o) / d;
        float t2 = (hi[axis] - o) / d;
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
        if (exit < enter) {
            return -1.0f;
        }
    }
    return exit;
}

}  // namespace

PhysicsWorldImpl::PhysicsWorldImpl()
    : _dispatcher(&_configuration), _world(&_dispatcher, &_broadphase, &_configuration) {
    // Stretch each tree leaf ahead of its motion by one box size: a walking collider then
    // leaves its leaf (and costs a tree update and pair search) several times less often. The
    // extra broadphase pairs are cheap; the exact test drops them.
    _broadphase.m_prediction = 1.0f;
    _broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&_pairFilter);
}

bool PhysicsWorldImpl::BodyPairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                                               btBroadphaseProxy* proxy1) const {
    return !ColliderBody::SameBody(
        ColliderBody::Of(*static_cast<const btCollisionObject*>(proxy0->m_clientObject)),
        ColliderBody::Of(*static_cast<const btCollisionObject*>(proxy1->m_clientObject)));
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
    // Colliders unregister when they are disabled, which happens before the engine lets its
    // subsystems go; any body still here must leave the Bullet world before it is torn down.
    for (ColliderBody* body : _inWorld) {
        _world.removeCollisionObject(&body->object);
    }
    _pending.insert(_pending.end(), _inWorld.begin(), _inWorld.end());
    for (ColliderBody* body : _pending) {
        body->state = ColliderBody::State::Out;
        body->collider->_world = nullptr;
    }
}

bool PhysicsWorldImpl::TakesPart(const ColliderBody& body) {
    return body.state == ColliderBody::State::InWorld && !body.collider->IsDestroyRequested();
}

bool PhysicsWorldImpl::Precedes(const Contact& x, const Contact& y) {
    if (x.serialA != y.serialA) {
        return x.serialA < y.serialA;
    }
    if (x.serialB != y.serialB) {
        return x.serialB < y.serialB;
    }
    return x.kind < y.kind;
}

void PhysicsWorldImpl::Register(Collider& collider) {
    if (!collider._body) {
        const bool isController = dynamic_cast<CharacterController*>(&collider) != nullptr;
        collider._body = std::make_unique<ColliderBody>(collider, isController);
    }
    ColliderBody& body = *collider._body;
    if (body.state != ColliderBody::State::Out) {
        return;
    }
    body.state = ColliderBody::State::Pending;
    body.bodyObject = &body.FindBodyObject();
    body.slot = _pending.size();
    _pending.push_back(&body);
}

void PhysicsWorldImpl::Unregister(Collider& collider) {
    ColliderBody* body = collider._body.get();
    if (body == nullptr || body->state == ColliderBody::State::Out) {
        return;
    }
    if (body->state == ColliderBody::State::Pending) {
        // Pending bodies stay in registration order, which decides their order in the world.
        _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(body->slot));
        for (std::size_t i = body->slot; i < _pending.size(); ++i) {
            _pending[i]->slot = i;
        }
    } else {
        _world.removeCollisionObject(&body->object);
        RemoveFrom(_inWorld, *body);
    }
    body->state = ColliderBody::State::Out;
    // Its pairs and hits end here, without callbacks to either side.
    std::erase_if(_contacts, [body](const Contact& c) { return Involves(c, body); });
    std::erase_if(_hits,
                  [body](const PendingHit& h) { return h.controller == body || h.other == body; });
}

void PhysicsWorldImpl::RemoveFrom(std::vector<ColliderBody*>& list, ColliderBody& body) {
    ColliderBody* last = list.back();
    list[body.slot] = last;
    last->slot = body.slot;
    list.pop_back();
}

bool PhysicsWorldImpl::Hears(ColliderBody& body) {
    const GameObject& object = body.collider->gameObject();
    if (!body.receiversKnown || body.componentsVersionSeen != object.ComponentsVersion()) {
        body.hasReceivers = object.GetComponent<ContactReceiver>() != nullptr;
        body.receiversKnown = true;
        body.componentsVersionSeen = object.ComponentsVersion();
    }
    return body.hasReceivers;
}

void PhysicsWorldImpl::Step() {
    if (_stepping) {
        Log::Error("A physics step was started from inside a contact callback; it is ignored");
        return;
    }
    struct SteppingScope {
        bool& flag;
        explicit SteppingScope(bool& f) : flag(f) { flag = true; }
        ~SteppingScope() { flag = false; }
    } scope(_stepping);

    // Only colliders that moved or changed size need new bounds; a controller's move already
    // renewed its own.
    _moved.clear();
    for (ColliderBody* body : _inWorld) {
        const GameObject* bodyBefore = body->bodyObject;
        bool moved = body->Refresh();
        if (body->bodyObject != bodyBefore) {
            // Taken into another body: its pairs are sorted out again from scratch, since the
            // pair cache never made the pairs within its old body.
            _world.removeCollisionObject(&body->object);
            _world.addCollisionObject(&body->object, btBroadphaseProxy::DefaultFilter,
                                      btBroadphaseProxy::AllFilter);
            moved = true;
        }
        if (moved) {
            _moved.push_back(body);
        }
    }
    for (ColliderBody* body : _pending) {
        body->Refresh();
        _world.addCollisionObject(&body->object, btBroadphaseProxy::DefaultFilter,
                                  btBroadphaseProxy::AllFilter);
        body->state = ColliderBody::State::InWorld;
        body->slot = _inWorld.size();
        _inWorld.push_back(body);
        // Bounds made on entry lack the margin that renewed bounds have.
        _moved.push_back(body);
    }
    if (!_pending.empty()) {
        ReserveLists();
    }
    _pending.clear();
    for (ColliderBody* body : _moved) {
        _world.updateSingleAabb(&body->object);
    }

    _world.computeOverlappingPairs();
    FindContacts();
    QueueEvents();
    Dispatch();
}

void PhysicsWorldImpl::ReserveLists() {
    // Room for about two contacts per collider (a walker on the ground with a hit box touches
    // two things), made when colliders arrive so that steady frames allocate nothing; lists
    // still grow past this when a crowd packs closer.
    const std::size_t colliders = _inWorld.size();
    _moved.reserve(colliders);
    for (std::vector<Contact>* list : {&_contacts, &_found}) {
        list->reserve(2 * colliders + 16);
    }
    _events.reserve(2 * colliders + 16);
    _hits.reserve(colliders + 16);
    _hitsInFlight.reserve(colliders + 16);
    _obstacles.reserve(32);
    _hitThisMove.reserve(8);
}

void PhysicsWorldImpl::FindContacts() {
    _found.clear();
    const btBroadphasePairArray& pairs = _world.getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        const btBroadphasePair& pair = pairs[i];
        ColliderBody* a =
            &ColliderBody::Of(*static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject));
        ColliderBody* b =
            &ColliderBody::Of(*static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject));
        // (Pairs within one body never reach the cache: see BodyPairFilter.)
        PairKind kind;
        if (a->isTrigger || b->isTrigger) {
            kind = PairKind::Trigger;
        } else if (a->isController || b->isController) {
            kind = PairKind::Collision;
        } else {
            continue;
        }
        // The pair cache keeps pairs whose boxes have parted until it gets round to them.
        if (!TestAabbAgainstAabb2(pair.m_pProxy0->m_aabbMin, pair.m_pProxy0->m_aabbMax,
                                  pair.m_pProxy1->m_aabbMin, pair.m_pProxy1->m_aabbMax)) {
            continue;
        }
        if (b->serial < a->serial) {
            std::swap(a, b);
        }
        // Triggers only need to know that the shapes overlap; solid contacts carry the point
        // and depth their callbacks report.
        Separation separation;
        const bool inContact =
            kind == PairKind::Trigger
                ? Overlap(a->built, b->built)
                : Separate(a->built, b->built, separation) && separation.distance < TouchDistance;
        if (inContact) {
            _found.push_back(Contact{a, b, a->serial, b->serial, kind, separation});
        }
    }
    std::sort(_found.begin(), _found.end(), Precedes);
}

void PhysicsWorldImpl::QueueEvents() {
    _events.clear();
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < _contacts.size() || j < _found.size()) {
        if (j == _found.size() || (i < _contacts.size() && Precedes(_contacts[i], _found[j]))) {
            _events.push_back(PairEvent{ContactPhase::Exit, _contacts[i++]});
        } else if (i == _contacts.size() || Precedes(_found[j], _contacts[i])) {
            _events.push_back(PairEvent{ContactPhase::Enter, _found[j++]});
        } else {
            _events.push_back(PairEvent{ContactPhase::Stay, _found[j++]});
            ++i;
        }
    }
    _contacts.swap(_found);
}

void PhysicsWorldImpl::Dispatch() {
    // Hits recorded by callbacks of this dispatch wait for the next step.
    _hitsInFlight.swap(_hits);
    _hits.clear();
    for (const PendingHit& pending : _hitsInFlight) {
        const auto stillValid = [&] {
            return TakesPart(*pending.controller) && TakesPart(*pending.other);
        };
        if (stillValid() && Hears(*pending.controller)) {
            _dispatch.ControllerHit(pending.controller->collider->gameObject(), pending.hit,
                                    stillValid);
        }
    }
    _hitsInFlight.clear();
    for (const PairEvent& event : _events) {
        DispatchPair(event);
    }
    _events.clear();
}

void PhysicsWorldImpl::DispatchPair(const PairEvent& event) {
    const Contact& contact = event.contact;
    const auto stillValid = [&] { return TakesPart(*contact.a) && TakesPart(*contact.b); };
    if (!stillValid()) {
        return;
    }
    Collider& a = *contact.a->collider;
    Collider& b = *contact.b->collider;
    // Objects without receivers are skipped before any record is made for them.
    if (contact.kind == PairKind::Trigger) {
        if (Hears(*contact.a)) {
            _dispatch.Trigger(a.gameObject(), event.phase, b, stillValid);
        }
        if (stillValid() && Hears(*contact.b)) {
            _dispatch.Trigger(b.gameObject(), event.phase, a, stillValid);
        }
        return;
    }
    const Separation& s = contact.separation;
    if (Hears(*contact.a)) {
        const Collision seenByA{&b, s.pointOnB, s.normal, s.distance};
        _dispatch.Collide(a.gameObject(), event.phase, seenByA, stillValid);
    }
    if (stillValid() && Hears(*contact.b)) {
        const Collision seenByB{&a, s.pointOnB + s.normal * s.distance, -s.normal, s.distance};
        _dispatch.Collide(b.gameObject(), event.phase, seenByB, stillValid);
    }
}

bool PhysicsWorldImpl::Raycast(const Ray& ray, float maxDistance, int32_t layerMask,
                               RaycastHit& hit) const {
    const Vector3 direction = Vec3::Normalized(ray.direction);
    if (!(maxDistance > 0.0f) || direction == Vec3::Zero || _inWorld.empty() ||
        !std::isfinite(ray.origin.x + ray.origin.y + ray.origin.z)) {
        return false;
    }
    // Clip the ray to the world's bounds so that an unbounded ray keeps float precision.
    btVector3 lo;
    btVector3 hi;
    _broadphase.getBroadphaseAabb(lo, hi);
    const btVector3 pad(1.0f, 1.0f, 1.0f);
    const btVector3 from = ToBullet(ray.origin);
    const btVector3 along = ToBullet(direction);
    const float exit = ExitDistance(from, along, lo - pad, hi + pad);
    if (exit < 0.0f) {
        return false;
    }
    const float length = std::min(maxDistance, exit);
    const btVector3 to = from + along * length;
    RayFilter filter(from, to, layerMask);
    _world.rayTest(from, to, filter);
    if (!filter.hasHit()) {
        return false;
    }
    hit.point = FromBullet(filter.m_hitPointWorld);
    hit.normal = Vec3::Normalized(FromBullet(filter.m_hitNormalWorld));
    hit.distance = filter.m_closestHitFraction * length;
    hit.collider = ColliderBody::Of(*filter.m_collisionObject).collider;
    return true;
}

}  // namespace platform::detail
