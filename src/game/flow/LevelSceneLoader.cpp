/*
 * Chooses which level's scene to show and asks KivSceneManager to load it. The saved level is the
 * starting point, or level 1 when there is no save record; if GameContext holds levels,
 * PlayableLevel may replace it, and the replacement is written back to the record.
 */
#include "game/flow/LevelSceneLoader.h"

#include <fmt/format.h>

#include "game/flow/ContextManager.h"
#include "game/flow/GameContext.h"
#include "persistence/SaveDataManager.h"
#include "platform/core/Log.h"
#include "services/KivSceneManager.h"

namespace game {

void LevelSceneLoader::LoadSavedLevel() {
    persistence::SaveData* record = persistence::SaveDataManager::SaveData();
    int32_t level = record != nullptr ? record->StageLevel : 1;
    if (const GameContext* context = game::ContextManager::GameContext();
        context != nullptr && !context->LevelContexts().empty()) {
        // Negative means no level can be played: the method returns with the scene and the record
        // unchanged. With no levels held, this check is skipped and the number is used as it
        // stands.
        const int32_t playable = context->PlayableLevel(level);
        if (playable < 0) {
            platform::Log::Error(
                "[LevelSceneLoader] no level file could be loaded; check them "
                "with: stormrunner --check-levels");
            return;
        }
        if (playable != level) {
            platform::Log::Warning(
                "[LevelSceneLoader] level {0} has no level file; playing "
                "level {1}",
                level, playable);
            level = playable;
            if (record != nullptr) {
                record->StageLevel = level;
            }
        }
    }
    services::KivSceneManager::LoadScene(SceneName(level), true, nullptr);
}

std::string LevelSceneLoader::SceneName(int32_t level) {
    return fmt::format("InGameLevel{0}", level);
}

}  // namespace game
