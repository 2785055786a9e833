#include "content/stage/FigureLook.h"

#include "content/stage/StageLook.h"

namespace content {

using platform::PrimitiveType;

namespace {

void DrawBone(const HumanoidBody::Bone& bone, PrimitiveType primitive,
              const std::shared_ptr<platform::Material>& material) {
    // The shape is scaled for unit primitives; the capsule is 2 tall, so it is halved along Y.
    const platform::Vector3 scale =
        primitive == PrimitiveType::Capsule ? platform::Vector3{1, 0.5f, 1} : platform::Vector3{1};
    StageLook::AddPart(bone.shape->transform(), "Mesh", primitive, material, {0, 0, 0}, scale);
}

}  // namespace

void FigureLook::Dress(const HumanoidBody& body) const {
    DrawBone(body.hips, PrimitiveType::Cube, hips);
    DrawBone(body.spine, PrimitiveType::Cube, torso);
    DrawBone(body.head, PrimitiveType::Sphere, head);
    DrawBone(body.armL, PrimitiveType::Capsule, arms);
    DrawBone(body.armR, PrimitiveType::Capsule, arms);
    DrawBone(body.legL, PrimitiveType::Capsule, legs);
    DrawBone(body.legR, PrimitiveType::Capsule, legs);
}

}  // namespace content
