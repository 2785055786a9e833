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

// Keeps the nearest hit of the ray tests it is handed, and which body gave it.
class NearestHit final : public btCollisionWorld::ClosestRayResultCallback {
public:
    using ClosestRayResultCallback::ClosestRayResultCallback;

    ColliderBody* testing = nullptr;  // the body being tested
    ColliderBody* nearest = nullptr;

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override {
        nearest = testing;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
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

PhysicsWorldImpl::PhysicsWorldImpl() = default;

PhysicsWorldImpl::~PhysicsWorldImpl() {
    // Colliders unregister when they are disabled, which happens before the engine lets its
    // subsystems go; any body still here is let go without them.
    for (const BodySlot& slot : _table.Slots()) {
        if (slot.body != nullptr) {
            _pending.push_back(slot.body);
        }
    }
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
        _table.Leave(*body);
    }
    body->state = ColliderBody::State::Out;
    // Its pairs and hits end here, without callbacks to either side.
    std::erase_if(_contacts, [body](const Contact& c) { return Involves(c, body); });
    std::erase_if(_hits,
                  [body](const PendingHit& h) { return h.controller == body || h.other == body; });
}

bool PhysicsWorldImpl::Hears(BodySlot& slot, uint64_t epoch) {
    if (slot.receiverEpoch != epoch) {
        slot.hears = Hears(*slot.body);
        slot.receiverEpoch = epoch;
    }
    return slot.hears;
}

bool PhysicsWorldImpl::Hears(ColliderBody& body) {
    // Components are never moved between objects, so an object gains or loses a receiver only
    // when one is made or freed.
    const uint64_t epoch = ContactReceiver::Epoch();
    if (body.receiverEpochSeen != epoch) {
        body.hasReceivers = body.object->GetComponent<ContactReceiver>() != nullptr;
        body.receiverEpochSeen = epoch;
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

    _table.Compact();
    for (BodySlot& slot : _table.Slots()) {
        Refresh(slot);
    }
    TakeInPending();
    _table.Settle();
    _grid.Rebuild(_table.Slots());

    FindContacts();
    QueueEvents();
    Dispatch();
}

void PhysicsWorldImpl::Refresh(BodySlot& slot) {
    ColliderBody& body = *slot.body;
    const GameObject* bodyBefore = body.bodyObject;
    bool moved = body.Refresh();
    slot.isTrigger = body.isTrigger;
    slot.bodyObject = body.bodyObject;
    slot.shape = body.built;
    if (body.bodyObject != bodyBefore) {
        // Taken into another body: its bounds start afresh, as on entry.
        btVector3 min;
        btVector3 max;
        body.Bounds(min, max, 0.0f);
        _table.Place(slot, min, max);
        moved = true;
    }
    // Only colliders that moved or changed size need new bounds; a controller's move already
    // renewed its own.
    if (moved) {
        RenewBounds(slot);
    }
}

void PhysicsWorldImpl::RenewBounds(BodySlot& slot) {
    btVector3 min;
    btVector3 max;
    slot.body->Bounds(min, max, gContactBreakingThreshold);
    _table.Renew(slot, min, max);
}

void PhysicsWorldImpl::TakeInPending() {
    if (_pending.empty()) {
        return;
    }
    const std::size_t firstNew = _table.Slots().size();
    for (ColliderBody* body : _pending) {
        body->Refresh();
        // Bounds made on entry lack the threshold that renewed bounds have; they are renewed
        // at once.
        btVector3 min;
        btVector3 max;
        body->Bounds(min, max, 0.0f);
        _table.Enter(*body, min, max);
        BodySlot& slot = _table.Slots().back();
        slot.isTrigger = body->isTrigger;
        slot.bodyObject = body->bodyObject;
        slot.shape = body->built;
        RenewBounds(slot);
        body->state = ColliderBody::State::InWorld;
    }
    _table.SortNew(firstNew);
    _pending.clear();
    ReserveLists();
}

void PhysicsWorldImpl::ReserveLists() {
    // Room for about two contacts per collider (a walker on the ground with a hit box touches
    // two things), made when colliders arrive so that steady frames allocate nothing; lists
    // still grow past this when a crowd packs closer.
    const std::size_t colliders = _table.Slots().size();
    for (std::vector<Contact>* list : {&_contacts, &_found}) {
        list->reserve(2 * colliders + 16);
    }
    _events.reserve(2 * colliders + 16);
    _hits.reserve(colliders + 16);
    _hitsInFlight.reserve(colliders + 16);
    _obstacles.reserve(32);
    _candidates.reserve(256);
    _hitThisMove.reserve(8);
}

void PhysicsWorldImpl::FindContacts() {
    _found.clear();
    for (std::size_t i = 0; i < _table.Slots().size(); ++i) {
        FindPartners(i);
    }
}

// The pairs of slot `index` with the slots after it, in the order of their serials: the table
// is in serial order, so the step's pairs come out in Precedes order without a sort.
void PhysicsWorldImpl::FindPartners(std::size_t index) {
    std::vector<BodySlot>& slots = _table.Slots();
    BodySlot& x = slots[index];
    if (_grid.IsLarge(index)) {
        // The ground and its like meet most bodies: one pass over the table, in order.
        for (std::size_t j = index + 1; j < slots.size(); ++j) {
            TestPair(x, slots[j]);
        }
        return;
    }
    _candidates.clear();
    _grid.Query(x.boxMin, x.boxMax, [&](uint32_t j) {
        if (j > index) {
            _candidates.push_back(j);
        }
    });
    std::sort(_candidates.begin(), _candidates.end());
    _candidates.erase(std::unique(_candidates.begin(), _candidates.end()), _candidates.end());
    for (uint32_t j : _candidates) {
        TestPair(x, slots[j]);
    }
}

void PhysicsWorldImpl::TestPair(BodySlot& x, BodySlot& y) {
    PairKind kind;
    if (x.isTrigger || y.isTrigger) {
        kind = PairKind::Trigger;
    } else if (x.isController || y.isController) {
        kind = PairKind::Collision;
    } else {
        return;
    }
    if (x.bodyObject == y.bodyObject ||
        !TestAabbAgainstAabb2(x.boxMin, x.boxMax, y.boxMin, y.boxMax)) {
        return;
    }
    // Triggers only need to know that the shapes overlap; solid contacts carry the point and
    // depth their callbacks report.
    Separation separation;
    const bool inContact = kind == PairKind::Trigger ? Overlap(x.shape, y.shape)
                                                     : Separate(x.shape, y.shape, separation) &&
                                                           separation.distance < TouchDistance;
    if (inContact) {
        const uint64_t epoch = ContactReceiver::Epoch();
        _found.push_back(Contact{x.body, y.body, x.serial, y.serial, kind, Hears(x, epoch),
                                 Hears(y, epoch), epoch, separation});
    }
}

void PhysicsWorldImpl::QueueEvents() {
    _events.clear();
    // Until the first notice that someone will hear, no callback runs before the ones being
    // queued, so whether anyone hears them is known now: those nobody hears are left out.
    const uint64_t epoch = ContactReceiver::Epoch();
    bool quiet = std::none_of(_hits.begin(), _hits.end(), [&](const PendingHit& h) {
        return h.receiverEpoch == epoch ? h.hears : Hears(*h.controller);
    });
    const auto queue = [&](ContactPhase phase, const Contact& c) {
        if (quiet) {
            if (c.receiverEpoch == epoch ? !c.aHears && !c.bHears : !Hears(*c.a) && !Hears(*c.b)) {
                return;
            }
            quiet = false;
        }
        _events.push_back(PairEvent{phase, c});
    };
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < _contacts.size() || j < _found.size()) {
        if (j == _found.size() || (i < _contacts.size() && Precedes(_contacts[i], _found[j]))) {
            queue(ContactPhase::Exit, _contacts[i++]);
        } else if (i == _contacts.size() || Precedes(_found[j], _contacts[i])) {
            queue(ContactPhase::Enter, _found[j++]);
        } else {
            queue(ContactPhase::Stay, _found[j++]);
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
        const bool heard = pending.receiverEpoch == ContactReceiver::Epoch()
                               ? pending.hears
                               : Hears(*pending.controller);
        if (heard && stillValid()) {
            _dispatch.ControllerHit(*pending.controller->object, pending.hit, stillValid);
        }
    }
    _hitsInFlight.clear();
    for (const PairEvent& event : _events) {
        // Nothing would be told: skipped, without looking at either collider while no receiver
        // was made or freed since the pair was found.
        const Contact& c = event.contact;
        const bool anyone = c.receiverEpoch == ContactReceiver::Epoch()
                                ? c.aHears || c.bHears
                                : Hears(*c.a) || Hears(*c.b);
        if (anyone) {
            DispatchPair(event);
        }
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
    if (!(maxDistance > 0.0f) || direction == Vec3::Zero || _table.LiveCount() == 0 ||
        !std::isfinite(ray.origin.x + ray.origin.y + ray.origin.z)) {
        return false;
    }
    // Clip the ray to the world's bounds so that an unbounded ray keeps float precision.
    btVector3 lo;
    btVector3 hi;
    _table.Bounds(lo, hi);
    const btVector3 pad(1.0f, 1.0f, 1.0f);
    const btVector3 from = ToBullet(ray.origin);
    const btVector3 along = ToBullet(direction);
    const float exit = ExitDistance(from, along, lo - pad, hi + pad);
    if (exit < 0.0f) {
        return false;
    }
    const float length = std::min(maxDistance, exit);
    const btVector3 to = from + along * length;
    btTransform rayFrom = btTransform::getIdentity();
    rayFrom.setOrigin(from);
    btTransform rayTo = btTransform::getIdentity();
    rayTo.setOrigin(to);
    NearestHit nearest(from, to);
    btCollisionObject tested;  // names the body under test to the callback
    for (const BodySlot& slot : _table.Slots()) {
        if (nearest.m_closestHitFraction == 0.0f) {
            break;  // nothing can be nearer
        }
        ColliderBody* body = slot.body;
        if (body == nullptr || ExitDistance(from, along, slot.leaf.Mins(), slot.leaf.Maxs()) < 0 ||
            !TakesPart(*body) || body->collider->IsTrigger() ||
            !LayerMask::Contains(layerMask, body->object->Layer())) {
            continue;
        }
        nearest.testing = body;
        btCollisionWorld::rayTestSingle(rayFrom, rayTo, &tested, &body->Shape(), body->Pose(),
                                        nearest);
    }
    if (nearest.nearest == nullptr) {
        return false;
    }
    hit.point = FromBullet(nearest.m_hitPointWorld);
    hit.normal = Vec3::Normalized(FromBullet(nearest.m_hitNormalWorld));
    hit.distance = nearest.m_closestHitFraction * length;
    hit.collider = nearest.nearest->collider;
    return true;
}

}  // namespace platform::detail
