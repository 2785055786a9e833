#pragma once

#include "platform/core/Prefab.h"

namespace content {

inline constexpr const char* InGameCanvasName = "InGameCanvas";

// The in-game canvas of a level, for a portrait screen (1080 × 1920 reference) with everything
// a thumb taps inside the safe area: the full-screen touch surface, the start prompt, the level
// label, the coin counter, the settings and retry buttons, the attack-button row, the markers of
// zombies coming from outside the view, and the clear, game-over and settings panels over them.
// Its root carries the canvas, the UIManager and the presenters; a level's builder instantiates
// it and hands the UIManager to the hub.
const platform::Prefab& InGameCanvas();

}  // namespace content
