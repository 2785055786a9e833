#pragma once

#include <vector>

#include "platform/core/Prefab.h"

namespace content {

// The attack templates. Each volume is a trigger on the child "Collision", marked with an
// AttackCollisionAttribute.

// A jagged bolt from the sky, a flash on the ground and sparks; the volume is the thunder's upright
// capsule (game::AttackActorThunder).
const platform::Prefab& ThunderPrefab();
// A fireball with a fiery trail ("Fireball"), which the attack drops onto its target, and an
// explosion ("Explosion") with a ball of fire, a shock ring and smoke; the volume is the
// meteor's ball (game::AttackActorMeteor).
const platform::Prefab& MeteorPrefab();
// The blast of a drum can: fire, smoke and a shock ring; the volume is the blast's ball
// (game::AttackActorDrumCanBomb).
const platform::Prefab& DrumCanBombPrefab();

// The three in AttackManager::EAttackType order, for the attack manager's settings.
std::vector<platform::Prefab> AttackPrefabs();

}  // namespace content
