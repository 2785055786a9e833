/*
 * Answers whether a strike would kill the runner by spreading blasts over the ground plane without
 * touching the scene. ReachesRunner tests the strike's own blast first and gathers the standing
 * cans only if that misses. It then works through a growing queue of blasts, moving each can that
 * is reached from one list to the other.
 */
#include "game/stage/BlastForecast.h"

#include <array>

#include "game/flow/InGameScene.h"
#include "game/player/PlayerActor.h"
#include "game/player/PlayerManager.h"
#include "game/stage/AttackActorDrumCanBomb.h"
#include "game/stage/AttackActorMeteor.h"
#include "game/stage/GimmickDrumCanActor.h"
#include "game/stage/GimmickManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace game {

namespace {

using platform::Vector3;

float FlatDistance(const Vector3& a, const Vector3& b) {
    return glm::length(platform::Vector2(a.x - b.x, a.z - b.z));
}

}  // namespace

bool BlastForecast::ReachesRunner(const InGameScene& scene, AttackManager::EAttackType attackType,
                                  const Vector3& aim) {
    const PlayerManager* players = scene.PlayerManager();
    const PlayerActor* runner = players != nullptr ? players->MainPlayer() : nullptr;
    if (runner == nullptr || runner->IsDead()) {
        return false;
    }
    const float fall =
        attackType == AttackManager::EAttackType::Meteor ? AttackActorMeteor::FallSeconds : 0.0f;
    const Vector3 now = runner->transform().Position();
    // Two sample points, now and at landing. Without a fall both are the same; at speed 6 a fall
    // of 0.5 seconds would put the second 3 units ahead. The path between them is not tested.
    const std::array<Vector3, 2> runnerAt{
        now, now + runner->transform().Forward() * (runner->MoveSpeed() * fall)};
    const auto reaches = [&runnerAt](const Vector3& blast, float radius) {
        for (const Vector3& at : runnerAt) {
            // Two circles overlap when their centres are closer than the sum of their radii;
            // touching exactly does not count.
            if (FlatDistance(blast, at) < radius + PlayerActor::TriggerRadius) {
                return true;
            }
        }
        return false;
    };
    const float radius = AttackManager::BlastRadius(attackType);
    if (reaches(aim, radius)) {
        return true;
    }
    const GimmickManager* gimmicks = scene.GimmickManager();
    if (gimmicks == nullptr) {
        return false;
    }
    // The cans still standing; each one a blast reaches goes off and reaches further.
    std::vector<Vector3>& cans = _cans;
    cans.clear();
    for (const platform::Ref<GimmickActor>& can : gimmicks->Actors()) {
        if (can && can->gameObject().ActiveInHierarchy()) {
            cans.push_back(can->transform().Position());
        }
    }
    std::vector<std::pair<Vector3, float>>& blasts = _blasts;
    blasts.assign(1, {aim, radius});
    // Indexed because the list grows while it is walked. Each blast added uses up a can, so the
    // loop ends after at most one pass per can plus the strike.
    for (std::size_t next = 0; next < blasts.size(); ++next) {
        // A copy, not a reference: emplace_back below may move the list's storage.
        const auto [at, reach] = blasts[next];
        for (auto can = cans.begin(); can != cans.end();) {
            // With can volumes of 0.5 and can blasts of 2, a strike of reach 3 sets off a can 3
            // away but not one 5 away; the first can's blast, 2 short of the second, then sets
            // that off too.
            if (FlatDistance(*can, at) >= reach + GimmickDrumCanActor::VolumeRadius) {
                ++can;
                continue;
            }
            if (reaches(*can, AttackActorDrumCanBomb::VolumeRadius)) {
                return true;
            }
            blasts.emplace_back(*can, AttackActorDrumCanBomb::VolumeRadius);
            can = cans.erase(can);
        }
    }
    return false;
}

}  // namespace game
