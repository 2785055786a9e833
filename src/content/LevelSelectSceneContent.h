#pragma once

#include <memory>

namespace platform {
class Scene;
}

namespace game {
class GameContext;
}

namespace content {

inline constexpr const char* LevelSelectSceneName = "LevelSelect";

// The level select scene: a grid of level buttons and a continue button on a portrait canvas.
// Started on its own (without the boot scene before it) it brings the system components too, with
// `gameContext` as the level sequence.
void BuildLevelSelectScene(platform::Scene& scene,
                           const std::shared_ptr<const game::GameContext>& gameContext);

}  // namespace content
