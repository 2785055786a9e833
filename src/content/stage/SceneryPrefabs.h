#pragma once

#include <cstdint>

#include "platform/core/Prefab.h"

namespace content {

// A row of town buildings along local +Z, one BuildingElement each under a Building on the
// root: `count` blocks of pastel walls with windows and a roof, `spacing` apart, their sizes and
// colours picked from `variant` (the same variant always gives the same row). Each element
// rewinds to the row's length, so at a speed the row scrolls endlessly. A row for the right side
// of a road is placed at +X; for the left side, turn it round its Y axis by 180 degrees and
// place it at the far end.
platform::Prefab BuildingRowPrefab(int count, float spacing, uint32_t variant);

// The running surface: a road of `width` with lane markings and kerbs from local Z 0 to
// `length`, on grass that runs `verge` units out on both sides; one solid box under it all on
// the layer "Ground", which zombies walk on and the aiming ray hits.
platform::Prefab RoadPrefab(float length, float width = 7.0f, float verge = 30.0f);

// The light and air of an outdoor level, made in the scene being built: a warm sun from behind
// the camera's left shoulder, a soft blue ambient, a sky from pale horizon to deep blue, and
// fog that melts the far road into the horizon.
void BuildStageAtmosphere();

}  // namespace content
