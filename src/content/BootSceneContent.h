#pragma once

#include <memory>

namespace platform {
class Scene;
}

namespace game {
class GameContext;
}

namespace content {

// The boot scene: the system components on one object (which GameSystem keeps across scene
// loads), with `gameContext` as the level sequence, and the boot sequence.
void BuildBootScene(platform::Scene& scene,
                    const std::shared_ptr<const game::GameContext>& gameContext);

}  // namespace content
