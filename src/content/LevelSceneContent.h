#pragma once

#include <memory>

namespace platform {
class Scene;
}

namespace game {
class GameContext;
class LevelContext;
}  // namespace game

namespace content {

// Builds a level scene from its level data: the course, the actors and the nine managers, and
// last the hub, which initialises the managers when it wakes. Started on its own (without the
// boot scene before it) it brings the system components too, with `gameContext` as the level
// sequence.
void BuildLevelScene(platform::Scene& scene, const std::shared_ptr<const game::LevelContext>& level,
                     const std::shared_ptr<const game::GameContext>& gameContext);

}  // namespace content
