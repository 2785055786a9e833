/*
 * Turns a screen point into an aim by casting one ray. The ground hit is the fallback aim; each
 * live, active zombie's upright capsule is then measured against the same ray, and the touched one
 * nearest the camera replaces it. With neither, the result is empty.
 */
#include "game/stage/AimPicker.h"

#include <algorithm>
#include <cmath>

#include "game/player/ActorBody.h"
#include "game/stage/EnemyActor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/SegmentClosest.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace game {

namespace {

using platform::Vector3;

// World units per screen height at `depth` in front of the camera.
float ViewHeightAt(const platform::Camera& camera, float depth) {
    if (camera.Orthographic()) {
        return 2.0f * camera.OrthographicSize();
    }
    // Half the view angle spans half the height, hence the doubling below.
    const float halfAngle = glm::radians(camera.FieldOfView()) * 0.5f;
    // At a 60 degree field of view and depth 10 this gives 2 * 10 * tan(30°), about 11.5 units. A
    // negative depth counts as 0.
    return 2.0f * std::max(depth, 0.0f) * std::tan(halfAngle);
}

}  // namespace

std::optional<AimPicker::Aim> AimPicker::Pick(const platform::Camera& camera,
                                              const platform::Vector2& screen,
                                              const std::vector<platform::Ref<EnemyActor>>& zombies,
                                              const Settings& settings, float rayDistance) {
    const platform::Ray ray = camera.ScreenPointToRay({screen.x, screen.y, 0.0f});
    platform::RaycastHit hit;
    const bool ground =
        platform::Physics::Raycast(ray, rayDistance, platform::LayerMask::GetMask({"Ground"}), hit);
    std::optional<Aim> aim;
    if (ground) {
        aim = Aim{.point = hit.point, .zombie = nullptr};
    }
    if (!settings.aimAtTouchedZombie) {
        return aim;
    }
    // The ray ends at the ground: past it, it is under the road and touches no one's body.
    const Vector3 from = ray.origin;
    const Vector3 to = ray.GetPoint(ground ? hit.distance : rayDistance);
    const Vector3 forward = camera.transform().Forward();
    constexpr float Radius = EnemyActor::HitboxRadius;
    // The capsule's axis stops one radius short at both ends, so its round caps end at the feet
    // and at TriggerHeight.
    constexpr Vector3 Bottom{0.0f, Radius, 0.0f};
    constexpr Vector3 Top{0.0f, ActorBody::TriggerHeight - Radius, 0.0f};
    // closest.s is a fraction from 0 to 1 along the ray segment, so the first touched zombie
    // always beats 2.
    float nearest = 2.0f;  // beyond the whole segment
    for (const platform::Ref<EnemyActor>& ref : zombies) {
        EnemyActor* zombie = ref.Get();
        if (zombie == nullptr || zombie->IsDead() || !zombie->gameObject().ActiveInHierarchy()) {
            continue;
        }
        const Vector3 feet = zombie->transform().Position();
        const platform::SegmentClosest closest =
            platform::SegmentClosest::Of(from, to, feet + Bottom, feet + Top);
        const Vector3 onRay = from + (to - from) * closest.s;
        const Vector3 onBody = feet + Bottom + (Top - Bottom) * closest.t;
        const float depth = glm::dot(onRay - from, forward);
        // The tolerance is a share of the screen's height, so in world units it grows with depth
        // under a perspective camera: 0.015 of an 11.5 unit view adds about 0.17 to the radius.
        const float reach = Radius + settings.fingertipTolerance * ViewHeightAt(camera, depth);
        // The smaller fraction is nearer the camera; on a tie the earlier zombie in the list
        // stays.
        if (glm::length(onRay - onBody) <= reach && closest.s < nearest) {
            nearest = closest.s;
            aim = Aim{.point = feet, .zombie = zombie};
        }
    }
    return aim;
}

}  // namespace game
