#pragma once

#include "platform/core/Prefab.h"

namespace content {

// The player: a runner in a bright blue shirt and a yellow cap, 1.9 units tall, facing +Z.
//   Player     CharacterController, KivCollisionObserver, PlayerActor, BlobShadow
//   ├─ Body    Animator ("Idle", "FastRun", "Goal", "Death") over the figure; darkened at death
//   ├─ Trigger trigger capsule with the KivTriggerObserver the player manager reads
//   └─ Help    glowing arrows on the road ahead, hidden until play starts
const platform::Prefab& PlayerPrefab();

// A zombie: green skin, a torn purple shirt and glowing red eyes, facing +Z.
//   Zombie     CharacterController (what the player's trigger meets), KivCollisionObserver,
//              EnemyActor, BlobShadow
//   ├─ Body    Animator ("ZombieRun", "Death", bool "IsBiting") over the figure
//   └─ Hitbox  trigger capsule with the KivTriggerObserver that attack volumes reach
const platform::Prefab& ZombiePrefab();

}  // namespace content
