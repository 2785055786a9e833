#include "game/flow/InGameScene.h"

#include <limits>

#include "game/flow/ContextManager.h"
#include "game/flow/GameContext.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelSceneLoader.h"
#include "game/player/PlayerManager.h"
#include "game/screens/UIManager.h"
#include "game/stage/AttackManager.h"
#include "game/stage/CameraManager.h"
#include "game/stage/DirectionManager.h"
#include "game/stage/EffectManager.h"
#include "game/stage/EnemyManager.h"
#include "game/stage/GimmickManager.h"
#include "persistence/SaveDataManager.h"

namespace game {

const game::GameContext* InGameScene::GameContext() const {
    return game::ContextManager::GameContext();
}

int32_t InGameScene::CurrentLevel() const {
    const persistence::SaveData* record = persistence::SaveDataManager::SaveData();
    return record != nullptr ? record->StageLevel : 0;
}

std::shared_ptr<const game::LevelContext> InGameScene::LevelContext() const {
    const game::GameContext* context = GameContext();
    return context != nullptr ? context->GetLevelContext(CurrentLevel()) : nullptr;
}

void InGameScene::Initialize() {
    if (_initialized) {
        return;
    }
    _initialized = true;
    // A scene started by its name (the command line's --scene) rather than from the save.
    persistence::SaveData* record = persistence::SaveDataManager::SaveData();
    if (_settings.level && record != nullptr) {
        record->StageLevel = *_settings.level;
    }
    // The designer sets all nine; one left out is skipped rather than dereferenced.
    const auto initialize = [this](InGameManager* manager) {
        if (manager != nullptr) {
            manager->OnInitialize(*this);
        }
    };
    initialize(GameManager());
    initialize(EffectManager());
    initialize(DirectionManager());
    initialize(PlayerManager());
    initialize(EnemyManager());
    initialize(GimmickManager());
    initialize(AttackManager());
    initialize(CameraManager());
    initialize(UIManager());
}

void InGameScene::ToNextLevel() {
    persistence::SaveData* record = persistence::SaveDataManager::SaveData();
    const game::GameContext* context = GameContext();
    if (record == nullptr || context == nullptr) {
        platform::Log::Warning("[{0}]ToNextLevel without a save record or a game context",
                               "InGameScene");
        return;
    }
    // "level + 1 beyond the loop's end", asked without the + 1: a saved level may be any
    // number, the highest one too.
    if (record->StageLevel >= context->LoopEndLevel()) {
        record->StageLevel = context->LoopStartLevel();
        // A loop count at its highest stays there rather than turning negative.
        if (record->LoopCount < std::numeric_limits<int32_t>::max()) {
            ++record->LoopCount;
        }
    } else {
        ++record->StageLevel;
    }
    persistence::SaveDataManager::Save();
}

void InGameScene::LoadLevelFromSave() {
    LevelSceneLoader::LoadSavedLevel();
}

}  // namespace game
