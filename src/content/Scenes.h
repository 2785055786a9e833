#pragma once

#include <map>
#include <string>

#include "platform/core/SceneManager.h"

namespace shell {
class LevelLibrary;
}

namespace content {

// The name of the scene the game starts in.
inline constexpr const char* BootSceneName = "Boot";

// Every scene a game with `levels` can load, by name: the boot, level select and preview scenes
// and a level scene for each loaded level (game::LevelSceneLoader::SceneName). The system
// components they bring take `levels`' level sequence.
std::map<std::string, platform::SceneManager::Builder> Scenes(const shell::LevelLibrary& levels);

// Registers the scenes above with the engine, so that they load by name.
void RegisterScenes(const shell::LevelLibrary& levels);

}  // namespace content
