#include "content/Scenes.h"

#include "content/BootSceneContent.h"
#include "platform/core/SceneManager.h"

namespace content {

void RegisterScenes() {
    platform::SceneManager::RegisterScene(BootSceneName, BuildBootScene);
}

}  // namespace content
