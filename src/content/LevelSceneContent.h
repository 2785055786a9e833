#pragma once

#include <memory>

namespace platform {
class Scene;
}

namespace game {
class LevelContext;
}

namespace content {

// Builds a level scene from its level data: the course, the actors and the nine managers, and
// last the hub, which initialises the managers when it wakes.
void BuildLevelScene(platform::Scene& scene,
                     const std::shared_ptr<const game::LevelContext>& level);

}  // namespace content
