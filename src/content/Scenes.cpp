#include "content/Scenes.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace content {

void RegisterScenes() {
    // The boot scene starts empty; the system components move in with the application shell.
    platform::SceneManager::RegisterScene(
        BootSceneName, [](platform::Scene&) { platform::GameObject::Create("Boot"); });
}

}  // namespace content
