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

// The aiming marker (game::AimMarker): a glowing ring on the ground of radius 1, which the
// marker scales to the selected attack's blast, with a soft disc inside, and a thin pole over the
// aim point topped by a mark that shows above a fingertip. Two looks: safe (cyan, four ticks on
// the ring, a chevron pointing down) and danger (red, a cross over the ring, a warning square).
// Built hidden: it shows while a finger is down.
const platform::Prefab& AttackMarkerPrefab();

}  // namespace content
