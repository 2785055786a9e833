/*
 * Maps scene names to the functions that build them and hands the map to the engine. Nothing is
 * built here: a builder runs when it is called with its scene. The closures hold shared pointers
 * to the level sequence and level data, so they keep both alive without needing the library
 * itself.
 */
#include "content/Scenes.h"

#include <memory>

#include "content/BootSceneContent.h"
#include "content/LevelSceneContent.h"
#include "content/LevelSelectSceneContent.h"
#include "content/PreviewSceneContent.h"
#include "game/flow/LevelSceneLoader.h"
#include "shell/LevelLibrary.h"

namespace content {

std::map<std::string, platform::SceneManager::Builder> Scenes(const shell::LevelLibrary& levels) {
    const std::shared_ptr<const game::GameContext> sequence = levels.GameContext();
    std::map<std::string, platform::SceneManager::Builder> scenes{
        {BootSceneName, [sequence](platform::Scene& scene) { BuildBootScene(scene, sequence); }},
        {LevelSelectSceneName,
         [sequence](platform::Scene& scene) { BuildLevelSelectScene(scene, sequence); }},
        {PreviewSceneName, BuildPreviewScene},
    };
    for (const game::LevelDirectory::FileReport& report : levels.Reports()) {
        // A report without a context gets no scene, so its name stays unknown to the engine. A
        // repeated name would replace the earlier builder.
        if (report.context != nullptr) {
            scenes[game::LevelSceneLoader::SceneName(report.level)] =
                [level = report.context, sequence](platform::Scene& scene) {
                    BuildLevelScene(scene, level, sequence);
                };
        }
    }
    return scenes;
}

void RegisterScenes(const shell::LevelLibrary& levels) {
    for (auto& [name, builder] : Scenes(levels)) {
        platform::SceneManager::RegisterScene(name, std::move(builder));
    }
}

}  // namespace content
