#include "content/animation/HumanoidBody.h"

namespace content {

namespace {

using platform::GameObject;
using platform::Transform;
using platform::Vector3;

// A joint at `position` under `parent`, with its shape centred at `shapeCentre` (joint space)
// and scaled to `shapeSize`.
HumanoidBody::Bone MakeBone(const char* name, Transform& parent, const Vector3& position,
                            const Vector3& shapeCentre, const Vector3& shapeSize) {
    HumanoidBody::Bone bone;
    bone.joint = &GameObject::Create(name, &parent)->transform();
    bone.joint->SetLocalPosition(position);
    bone.shape = GameObject::Create("Shape", bone.joint);
    bone.shape->transform().SetLocalPosition(shapeCentre);
    bone.shape->transform().SetLocalScale(shapeSize);
    return bone;
}

}  // namespace

HumanoidBody HumanoidBody::Build(Transform& root) {
    HumanoidBody body;
    body.hips = MakeBone("Hips", root, HipsPosition, {0.0f, 0.0f, 0.0f}, {0.36f, 0.16f, 0.2f});
    body.spine = MakeBone("Spine", *body.hips.joint, SpinePosition, {0.0f, 0.24f, 0.0f},
                          {0.4f, 0.5f, 0.22f});
    body.head = MakeBone("Head", *body.spine.joint, HeadPosition, {0.0f, 0.12f, 0.0f},
                         {0.24f, 0.26f, 0.24f});
    // Arms and legs hang from their joints, so their shapes sit half a limb below.
    const Vector3 arm{0.11f, 0.6f, 0.11f};
    const Vector3 leg{0.15f, 0.95f, 0.15f};
    body.armL = MakeBone("ArmL", *body.spine.joint, ArmLPosition, {0.0f, -0.3f, 0.0f}, arm);
    body.armR = MakeBone("ArmR", *body.spine.joint, ArmRPosition, {0.0f, -0.3f, 0.0f}, arm);
    body.legL = MakeBone("LegL", *body.hips.joint, LegLPosition, {0.0f, -0.475f, 0.0f}, leg);
    body.legR = MakeBone("LegR", *body.hips.joint, LegRPosition, {0.0f, -0.475f, 0.0f}, leg);
    return body;
}

}  // namespace content
