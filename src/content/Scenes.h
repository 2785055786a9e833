#pragma once

namespace content {

// The name of the scene the game starts in.
inline constexpr const char* BootSceneName = "Boot";

// Registers every scene the game can load by name.
void RegisterScenes();

}  // namespace content
