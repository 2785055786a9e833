#include "platform/physics/detail/ColliderBody.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/detail/BulletMath.h"

namespace platform::detail {

namespace {

// Bullet rounds a box's edges by its margin; keep the rounding small against thin boxes.
constexpr btScalar kBoxMargin = 0.04f;

}  // namespace

btConvexShape* ColliderBody::BuildShape(const ShapeDesc& desc) {
    switch (desc.kind) {
        case ShapeDesc::Kind::Box: {
            auto& box = _shapeStorage.emplace<btBoxShape>(ToBullet(desc.halfExtents));
            const float smallest =
                std::min({desc.halfExtents.x, desc.halfExtents.y, desc.halfExtents.z});
            box.setMargin(std::min(kBoxMargin, smallest * 0.25f));
            return &box;
        }
        case ShapeDesc::Kind::Sphere:
            return &_shapeStorage.emplace<btSphereShape>(desc.radius);
        case ShapeDesc::Kind::Capsule: {
            const btScalar segment = desc.halfSegment * 2.0f;
            if (desc.axis == 0) {
                return &_shapeStorage.emplace<btCapsuleShapeX>(desc.radius, segment);
            }
            if (desc.axis == 2) {
                return &_shapeStorage.emplace<btCapsuleShapeZ>(desc.radius, segment);
            }
            return &_shapeStorage.emplace<btCapsuleShape>(desc.radius, segment);
        }
    }
    return nullptr;
}

ColliderBody::ColliderBody(Collider& owner, bool isController)
    : collider(&owner),
      object(&owner.gameObject()),
      transform(&owner.transform()),
      serial(owner.Serial()),
      isController(isController) {}

ColliderBody::~ColliderBody() = default;

namespace {

uint64_t g_controllerEpoch = 1;

}  // namespace

uint64_t ControllerEpoch() {
    return g_controllerEpoch;
}

void ControllersChanged() {
    ++g_controllerEpoch;
}

const GameObject& ColliderBody::FindBodyObject() {
    const Transform& own = *transform;
    // An object at the root (most of a level) is its own body, whatever it holds.
    if (isController || own.Parent() == nullptr) {
        chainLength = 0;
        return *object;
    }
    // The kept chain still holds while each link has the same parent and, when it ran up to
    // the root without meeting a controller, its last link is still the root.
    if (chainLength > 0 && chainEpoch == ControllerEpoch() && chain[0] == &own) {
        // Each link is read only once the one below has shown it is still its live parent.
        bool holds = true;
        for (int i = 0; holds && i + 1 < chainLength; ++i) {
            holds = chain[i]->Parent() == chain[i + 1];
        }
        if (holds && (!chainEndsAtRoot || chain[chainLength - 1]->Parent() == nullptr)) {
            return *bodyObject;
        }
    }
    int length = 0;
    const GameObject* found = nullptr;
    const Transform* t = &own;
    for (; t != nullptr; t = t->Parent(), ++length) {
        if (length < kChainCapacity) {
            chain[length] = t;
        }
        if (t->gameObject().GetComponent<CharacterController>() != nullptr) {
            found = &t->gameObject();
            ++length;
            break;
        }
    }
    chainEndsAtRoot = found == nullptr;
    if (found == nullptr) {
        found = object;
    }
    // A chain too deep to keep is walked again at every step.
    chainLength = length <= kChainCapacity ? length : 0;
    chainEpoch = ControllerEpoch();
    return *found;
}

bool ColliderBody::Refresh() {
    isTrigger = collider->IsTrigger();
    bodyObject = &FindBodyObject();
    return Describe();
}

bool ColliderBody::Describe() {
    // Neither the transform nor the collider's sizes changed since the shape was taken in.
    if (shape != nullptr && transform->WorldVersion() == worldVersionSeen &&
        collider->_shapeVersion == shapeVersionSeen) {
        return false;
    }
    ShapeDesc desc;
    collider->DescribeShape(desc);
    worldVersionSeen = transform->WorldVersion();
    shapeVersionSeen = collider->_shapeVersion;
    if (shape != nullptr && desc.SamePose(built) && built.SameSize(desc)) {
        return false;
    }
    Apply(desc);
    return true;
}

void ColliderBody::Apply(const ShapeDesc& desc) {
    if (!shape || !built.SameSize(desc)) {
        shape = BuildShape(desc);
    }
    built = desc;
}

btTransform ColliderBody::Pose() const {
    return btTransform(ToBullet(built.rotation), ToBullet(built.center));
}

void ColliderBody::Bounds(btVector3& min, btVector3& max, btScalar threshold) const {
    if (built.kind == ShapeDesc::Kind::Sphere ||
        (built.kind == ShapeDesc::Kind::Capsule && built.rotation == Quat::Identity)) {
        // Bullet's box of a sphere, or of a capsule that is not turned, is its centre give or
        // take its radius (and half its segment along its axis): the same numbers, without the
        // call and its reads of the shape.
        btVector3 half(built.radius, built.radius, built.radius);
        if (built.kind == ShapeDesc::Kind::Capsule) {
            half[built.axis] = built.radius + built.halfSegment;
        }
        const btVector3 center = ToBullet(built.center);
        min = center - half;
        max = center + half;
    } else {
        shape->getAabb(Pose(), min, max);
    }
    const btVector3 grow(threshold, threshold, threshold);
    min -= grow;
    max += grow;
}

}  // namespace platform::detail
