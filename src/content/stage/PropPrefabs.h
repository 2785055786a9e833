#pragma once

#include "platform/core/Prefab.h"
#include "platform/math/Vector3.h"

namespace content {

// A red oil drum, 1.2 units tall, standing on its origin: GimmickDrumCanActor and a trigger
// capsule with its KivTriggerObserver on the root, so that what reaches the can reaches the
// volume.
const platform::Prefab& DrumCanPrefab();

// The finish gate across a road of `width`: two posts, a checkered banner and a checkered line
// on the road, and a trigger box on the root marked StageCollisionAttribute Goal, 3 units high
// and 1 deep, as wide as the gate.
platform::Prefab GoalPrefab(float width = 8.0f);

// An invisible trigger box of `size` standing on its origin, marked EnemyAwakeCollisionAttribute;
// the level fills in the zombies it wakes.
platform::Prefab WakeVolumePrefab(const platform::Vector3& size);

// The aiming marker: a glowing ring on the ground, 2 units across, with a soft disc inside and
// four ticks. Built hidden: it shows while a finger is down.
const platform::Prefab& AttackMarkerPrefab();

}  // namespace content
