#pragma once

#include <vector>

#include "platform/core/Prefab.h"

namespace content {

// The attack templates. Each volume is a trigger on the child "Collision", marked with an
// AttackCollisionAttribute.

// A jagged bolt from the sky, a flash on the ground and sparks; the volume is an upright capsule
// 2.5 units across, from the ground to above a character's head.
const platform::Prefab& ThunderPrefab();
// A fireball with a fiery trail ("Fireball"), which the attack drops from 30 units, and an
// explosion ("Explosion") with a ball of fire, a shock ring and smoke; the volume is a ball
// 5 units across.
const platform::Prefab& MeteorPrefab();
// The blast of a drum can: fire, smoke and a shock ring; its volume, a ball 4.4 units across
// centred on the can, reaches the next can of a row spaced 2 units apart but not the one after.
const platform::Prefab& DrumCanBombPrefab();

// The three in AttackManager::EAttackType order, for the attack manager's settings.
std::vector<platform::Prefab> AttackPrefabs();

}  // namespace content
