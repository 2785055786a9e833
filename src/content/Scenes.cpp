#include "content/Scenes.h"

#include "content/BootSceneContent.h"
#include "content/LevelSelectSceneContent.h"
#include "platform/core/SceneManager.h"

namespace content {

void RegisterScenes() {
    platform::SceneManager::RegisterScene(BootSceneName, BuildBootScene);
    platform::SceneManager::RegisterScene(LevelSelectSceneName, BuildLevelSelectScene);
}

}  // namespace content
