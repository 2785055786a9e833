#pragma once

#include "platform/core/Prefab.h"

namespace content {

// The roulette widget on its own: a strip of five multiplier cells (×1.0, ×2.0, ×5.0 in the
// middle, ×2.0, ×1.0), a pin that swings across it while the space key has it running, and the
// current reading under it. Its root is a UI element 900 units wide, for any canvas.
const platform::Prefab& HorizontalRoulette();

}  // namespace content
