#include "platform/physics/detail/ColliderBody.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/detail/BulletMath.h"

namespace platform::detail {

namespace {

// Bullet rounds a box's edges by its margin; keep the rounding small against thin boxes.
constexpr btScalar kBoxMargin = 0.04f;

std::unique_ptr<btConvexShape> BuildShape(const ShapeDesc& desc) {
    switch (desc.kind) {
        case ShapeDesc::Kind::Box: {
            auto box = std::make_unique<btBoxShape>(ToBullet(desc.halfExtents));
            const float smallest =
                std::min({desc.halfExtents.x, desc.halfExtents.y, desc.halfExtents.z});
            box->setMargin(std::min(kBoxMargin, smallest * 0.25f));
            return box;
        }
        case ShapeDesc::Kind::Sphere:
            return std::make_unique<btSphereShape>(desc.radius);
        case ShapeDesc::Kind::Capsule: {
            const btScalar segment = desc.halfSegment * 2.0f;
            if (desc.axis == 0) {
                return std::make_unique<btCapsuleShapeX>(desc.radius, segment);
            }
            if (desc.axis == 2) {
                return std::make_unique<btCapsuleShapeZ>(desc.radius, segment);
            }
            return std::make_unique<btCapsuleShape>(desc.radius, segment);
        }
    }
    return nullptr;
}

}  // namespace

ColliderBody::ColliderBody(Collider& owner, bool isController)
    : collider(&owner), serial(owner.Serial()), isController(isController) {
    object.setUserPointer(this);
}

ColliderBody::~ColliderBody() = default;

const GameObject& ColliderBody::FindBodyObject() const {
    const Transform& own = collider->transform();
    // An object at the root (most of a level) is its own body, whatever it holds.
    if (isController || own.Parent() == nullptr) {
        return collider->gameObject();
    }
    for (const Transform* t = &own; t != nullptr; t = t->Parent()) {
        if (t->gameObject().GetComponent<CharacterController>() != nullptr) {
            return t->gameObject();
        }
    }
    return collider->gameObject();
}

bool ColliderBody::Refresh() {
    isTrigger = collider->IsTrigger();
    bodyObject = &FindBodyObject();
    ShapeDesc desc;
    collider->DescribeShape(desc);
    if (shape && desc.SamePose(built) && built.SameSize(desc)) {
        return false;
    }
    Apply(desc);
    return true;
}

void ColliderBody::Describe() {
    ShapeDesc desc;
    collider->DescribeShape(desc);
    Apply(desc);
}

bool ColliderBody::Apply(const ShapeDesc& desc) {
    bool rebuilt = false;
    if (!shape || !built.SameSize(desc)) {
        shape = BuildShape(desc);
        object.setCollisionShape(shape.get());
        rebuilt = true;
    }
    built = desc;
    object.setWorldTransform(btTransform(ToBullet(desc.rotation), ToBullet(desc.center)));
    return rebuilt;
}

}  // namespace platform::detail
