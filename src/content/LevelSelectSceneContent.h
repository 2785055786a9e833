#pragma once

namespace platform {
class Scene;
}

namespace content {

inline constexpr const char* LevelSelectSceneName = "LevelSelect";

// The level select scene: a grid of level buttons and a continue button on a portrait canvas.
// Started on its own (without the boot scene before it) it brings the system components too.
void BuildLevelSelectScene(platform::Scene& scene);

}  // namespace content
