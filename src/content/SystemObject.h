#pragma once

#include <memory>

namespace platform {
class GameObject;
}

namespace game {
class GameContext;
}

namespace content {

// The object that carries the system components (game system, contexts, scene, sound and save
// managers, analytics and social managers), with `gameContext` as the game's level sequence.
// GameSystem keeps it across scene loads once it initialises; with `autoInitialize` it does so as
// soon as the object is built.
platform::GameObject* BuildSystemObject(bool autoInitialize,
                                        std::shared_ptr<const game::GameContext> gameContext);

}  // namespace content
