#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

namespace content {

// A figure of simple parts for characters without a modelled body: a joint transform per bone,
// which the humanoid clips turn, and under each joint a "Shape" child placed and scaled so that a
// unit primitive (cube or capsule) drawn there fills the bone. The figure stands on the root's
// origin, facing +Z, 1.9 units tall.
//
//   root
//   └─ Hips ─┬─ Spine ─┬─ Head
//            │         ├─ ArmL   (on -X, the figure's left)
//            │         └─ ArmR
//            ├─ LegL
//            └─ LegR
struct HumanoidBody {
    // Paths from the root, as the clips name them.
    static constexpr const char* HipsPath = "Hips";
    static constexpr const char* SpinePath = "Hips/Spine";
    static constexpr const char* HeadPath = "Hips/Spine/Head";
    static constexpr const char* ArmLPath = "Hips/Spine/ArmL";
    static constexpr const char* ArmRPath = "Hips/Spine/ArmR";
    static constexpr const char* LegLPath = "Hips/LegL";
    static constexpr const char* LegRPath = "Hips/LegR";

    // The rest pose: joints relative to their parents.
    static constexpr platform::Vector3 HipsPosition{0.0f, 1.0f, 0.0f};
    static constexpr platform::Vector3 SpinePosition{0.0f, 0.1f, 0.0f};
    static constexpr platform::Vector3 HeadPosition{0.0f, 0.55f, 0.0f};
    static constexpr platform::Vector3 ArmLPosition{-0.28f, 0.48f, 0.0f};
    static constexpr platform::Vector3 ArmRPosition{0.28f, 0.48f, 0.0f};
    static constexpr platform::Vector3 LegLPosition{-0.12f, -0.05f, 0.0f};
    static constexpr platform::Vector3 LegRPosition{0.12f, -0.05f, 0.0f};

    struct Bone {
        platform::Transform* joint = nullptr;   // what the clips animate
        platform::GameObject* shape = nullptr;  // where the bone's primitive is drawn
    };

    Bone hips, spine, head, armL, armR, legL, legR;

    // Builds the figure under `root` in its rest pose.
    static HumanoidBody Build(platform::Transform& root);
};

}  // namespace content
