// Character controller motion: collide and slide by conservative advancement.
//
// The controller is an upright capsule that only translates. Against one convex obstacle the
// distance between the two shapes, taken along a straight move, is a convex function of the
// distance travelled, so stepping by (gap / closing speed) never passes the contact: each sweep
// lands exactly ContactOffset short of the first obstacle in the way. A move is then a few
// slides: sweep, stop at the obstacle, drop the part of the remaining motion that points into
// it, and go on. Overlaps left by teleports are pushed out before moving, and a short probe
// below keeps a walking controller on the ground it stands on.

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactReceiver.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/PhysicsWorldImpl.h"
#include "platform/physics/detail/ShapePair.h"

namespace platform::detail {

namespace {

constexpr btScalar kOffset = CharacterController::ContactOffset;
constexpr btScalar kGapTolerance = 1e-4f;  // a sweep stops this close to the contact offset
constexpr btScalar kMinimumMove = 1e-6f;
constexpr btScalar kTouching = 0.5f * kOffset;  // closer than this is pushed out to kOffset
// Below this closing speed (per unit of travel) a move counts as running along a surface: the
// solver's normals are only this exact, and treating noise as a hit would stop every slide.
constexpr btScalar kMinimumClosing = 1e-4f;
constexpr int kMaxAdvanceSteps = 32;
constexpr int kMaxSlides = 4;
constexpr int kMaxDepenetrations = 4;

btTransform At(const btVector3& center) {
    return btTransform(btQuaternion::getIdentity(), center);
}

}  // namespace

// The solid colliders of other bodies near [aabbMin, aabbMax], by serial: those whose boxes
// overlap it, or with `byLeaves` those whose leaves do. A move's sweeps only ever meet bodies
// whose boxes overlap the box of the move; pushing out of an overlap may carry a controller
// further, and meets what the leaves give.
void PhysicsWorldImpl::GatherObstacles(const btVector3& aabbMin, const btVector3& aabbMax,
                                       const ColliderBody& self, bool byLeaves) {
    _obstacles.clear();
    _candidates.clear();
    const std::vector<BodySlot>& slots = _table.Slots();
    if (byLeaves) {
        // Rare (a controller placed into something): one pass over the table, in order.
        const btDbvtVolume bounds = btDbvtVolume::FromMM(aabbMin, aabbMax);
        for (std::size_t index = 0; index < slots.size(); ++index) {
            if (Intersect(slots[index].leaf, bounds)) {
                _candidates.push_back(static_cast<uint32_t>(index));
            }
        }
    } else {
        _grid.Query(aabbMin, aabbMax, [&](uint32_t index) {
            const BodySlot& slot = slots[index];
            if (TestAabbAgainstAabb2(slot.boxMin, slot.boxMax, aabbMin, aabbMax)) {
                _candidates.push_back(index);
            }
        });
        // The table is in serial order, and so is a sorted list of its slots.
        std::sort(_candidates.begin(), _candidates.end());
        _candidates.erase(std::unique(_candidates.begin(), _candidates.end()), _candidates.end());
    }
    for (uint32_t index : _candidates) {
        // The table keeps each body's body object: the controller's own body (itself included)
        // is left out before anything else of it is read.
        const BodySlot& slot = slots[index];
        ColliderBody* body = slot.body;
        if (body != nullptr && slot.bodyObject != self.bodyObject && TakesPart(*body) &&
            !body->collider->IsTrigger()) {
            _obstacles.push_back(body);
        }
    }
}

void PhysicsWorldImpl::GatherForMove(const ColliderBody& self, const btVector3& center,
                                     btScalar reach, bool byLeaves) {
    btVector3 aabbMin;
    btVector3 aabbMax;
    self.Shape().getAabb(At(center), aabbMin, aabbMax);
    const btScalar margin = reach + 2.0f * kOffset;
    const btVector3 pad(margin, margin, margin);
    GatherObstacles(aabbMin - pad, aabbMax + pad, self, byLeaves);
}

bool PhysicsWorldImpl::Sweep(ColliderBody& self, const btVector3& center,
                             const btVector3& direction, btScalar maxTravel, SweepHit& hit) {
    ShapeDesc moving = self.built;
    bool found = false;
    btScalar best = maxTravel;
    for (ColliderBody* obstacle : _obstacles) {
        btScalar travel = 0.0f;
        for (int step = 0; step < kMaxAdvanceSteps; ++step) {
            Separation s;
            moving.center = FromBullet(center + direction * travel);
            if (!Separate(moving, obstacle->built, s)) {
                break;
            }
            const btScalar gap = s.distance - kOffset;
            const btScalar closing = -direction.dot(ToBullet(s.normal));
            if (gap <= kGapTolerance) {
                // At the contact offset: a hit only when still moving into the obstacle.
                if (closing > kMinimumClosing && (!found || travel < best)) {
                    found = true;
                    best = travel;
                    hit = SweepHit{travel, s, obstacle};
                }
                break;
            }
            if (closing <= kMinimumClosing) {
                break;  // moving along or away: the gap never closes
            }
            travel += gap / closing;
            if (travel >= best) {
                break;
            }
        }
    }
    return found;
}

bool PhysicsWorldImpl::Depenetrate(ColliderBody& self, btVector3& center) {
    ShapeDesc here = self.built;
    bool anyPush = false;
    for (int round = 0; round < kMaxDepenetrations; ++round) {
        bool pushed = false;
        for (ColliderBody* obstacle : _obstacles) {
            Separation s;
            here.center = FromBullet(center);
            // Touching counts as well: a teleport onto a surface leaves the controller its
            // offset, as a move would.
            if (Separate(here, obstacle->built, s) && s.distance < kTouching) {
                center += ToBullet(s.normal) * (kOffset - s.distance);
                pushed = true;
            }
        }
        if (!pushed) {
            break;
        }
        anyPush = true;
    }
    return anyPush;
}

void PhysicsWorldImpl::RecordHit(CharacterController& controller, ColliderBody& self,
                                 const SweepHit& hit, const btVector3& moveDirection,
                                 btScalar moveLength) {
    // One report per collider and move, however many slides touched it.
    if (std::find(_hitThisMove.begin(), _hitThisMove.end(), hit.body) != _hitThisMove.end()) {
        return;
    }
    _hitThisMove.push_back(hit.body);
    ControllerColliderHit record;
    record.controller = &controller;
    record.collider = hit.body->collider;
    record.point = hit.separation.pointOnB;
    record.normal = hit.separation.normal;
    record.moveDirection = FromBullet(moveDirection);
    record.moveLength = moveLength;
    const uint64_t epoch = ContactReceiver::Epoch();
    _hits.push_back(PendingHit{&self, hit.body, Hears(self), epoch, record});
}

bool PhysicsWorldImpl::MoveController(CharacterController& controller, const Vector3& motion) {
    ColliderBody& self = *controller._body;
    // Takes up a teleport (or a resize) since the last step.
    self.Describe();
    const btVector3 start = self.Pose().getOrigin();
    const btVector3 fullMotion = ToBullet(motion);
    const btScalar fullLength = fullMotion.length();
    // Slides never take the controller further than the whole motion, and the ground probe
    // reaches twice the contact offset below: one query covers the move, unless pushing out of
    // an overlap first took the controller elsewhere.
    const btScalar reach = fullLength + 2.0f * kOffset;
    GatherForMove(self, start, reach, false);
    btVector3 center = start;
    // Until something pushes, the bodies whose boxes are near are all that can; once one does,
    // the push goes on against everything the leaves near the start give.
    if (Depenetrate(self, center)) {
        GatherForMove(self, start, reach, true);
        center = start;
        Depenetrate(self, center);
        if (center != start) {
            GatherForMove(self, center, reach, false);
        }
    }

    const btScalar walkable = std::cos(glm::radians(controller.SlopeLimit()));
    const btVector3 moveDirection =
        fullLength > kMinimumMove ? fullMotion / fullLength : btVector3(0.0f, 0.0f, 0.0f);
    _hitThisMove.clear();
    bool grounded = false;
    btScalar travelled = 0.0f;
    btVector3 remaining = fullMotion;
    btVector3 previousNormal(0.0f, 0.0f, 0.0f);
    for (int slide = 0; slide < kMaxSlides; ++slide) {
        const btScalar length = remaining.length();
        if (length < kMinimumMove) {
            break;
        }
        const btVector3 direction = remaining / length;
        SweepHit hit;
        if (!Sweep(self, center, direction, length, hit)) {
            center += remaining;
            travelled += length;
            break;
        }
        center += direction * hit.travel;
        travelled += hit.travel;
        const btVector3 normal = ToBullet(hit.separation.normal);
        RecordHit(controller, self, hit, moveDirection, travelled);
        grounded = grounded || normal.y() >= walkable;
        remaining = direction * (length - hit.travel);
        remaining -= normal * remaining.dot(normal);
        // Wedged between two surfaces: follow the crease they make.
        if (remaining.dot(previousNormal) < 0.0f) {
            btVector3 crease = previousNormal.cross(normal);
            const btScalar creaseLength = crease.length();
            remaining = creaseLength > kMinimumMove
                            ? crease / creaseLength * remaining.dot(crease / creaseLength)
                            : btVector3(0.0f, 0.0f, 0.0f);
        }
        previousNormal = normal;
    }

    // Stay on the ground when walking level: the fall of one frame may not reach it.
    if (!grounded && fullMotion.y() <= 0.0f) {
        SweepHit hit;
        const btVector3 down(0.0f, -1.0f, 0.0f);
        if (Sweep(self, center, down, 2.0f * kOffset, hit) && hit.separation.normal.y >= walkable) {
            center += down * hit.travel;
            grounded = true;
            RecordHit(controller, self, hit, moveDirection, travelled);
        }
    }

    Transform& transform = controller.transform();
    transform.SetPosition(transform.Position() + FromBullet(center - start));
    self.built.center = FromBullet(center);
    if (self.state == ColliderBody::State::InWorld) {
        BodySlot& slot = _table.Slots()[self.slot];
        RenewBounds(slot);
        _grid.Moved(self.slot, slot.boxMin, slot.boxMax);
    }
    return grounded;
}

}  // namespace platform::detail
