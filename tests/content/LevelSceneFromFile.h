#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/LevelSceneContent.h"
#include "game/flow/GameContext.h"
#include "game/flow/LevelContext.h"
#include "game/flow/LevelFileReader.h"
#include "platform/core/SceneManager.h"

namespace content_test {

// The level a level file's text describes, read as level 1; null (and a failed test) when the
// reader refuses it.
inline std::shared_ptr<const game::LevelContext> ReadLevel(const std::string& text) {
    const game::LevelFileReader::Result level = game::LevelFileReader::Read(text, 1, "level1.json");
    EXPECT_NE(level.level, nullptr) << level.error;
    return level.level;
}

// Registers `level` as the scene InGameLevel1, built with the real templates and canvas.
inline void RegisterLevelScene(std::shared_ptr<const game::LevelContext> level) {
    platform::SceneManager::RegisterScene(
        "InGameLevel1", [level = std::move(level)](platform::Scene& scene) {
            content::BuildLevelScene(scene, level, std::make_shared<game::GameContext>());
        });
}

}  // namespace content_test
