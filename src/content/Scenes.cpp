#include "content/Scenes.h"

#include "content/BootSceneContent.h"
#include "content/LevelSelectSceneContent.h"
#include "content/PreviewSceneContent.h"
#include "platform/core/SceneManager.h"

namespace content {

void RegisterScenes() {
    platform::SceneManager::RegisterScene(BootSceneName, BuildBootScene);
    platform::SceneManager::RegisterScene(LevelSelectSceneName, BuildLevelSelectScene);
    platform::SceneManager::RegisterScene(PreviewSceneName, BuildPreviewScene);
}

}  // namespace content
