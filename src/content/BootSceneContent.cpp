/*
 * Creates the system object first, then a separate object carrying the boot component; the scene
 * argument itself is not used.
 */
#include "content/BootSceneContent.h"

#include "content/SystemObject.h"
#include "platform/core/GameObject.h"
#include "shell/BootScene.h"

namespace content {

void BuildBootScene(platform::Scene&, const std::shared_ptr<const game::GameContext>& gameContext) {
    BuildSystemObject(false, gameContext);
    platform::GameObject::Create("BootScene")->AddComponent<shell::BootScene>();
}

}  // namespace content
