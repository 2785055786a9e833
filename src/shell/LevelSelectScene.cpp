/*
 * Builds the level buttons when the scene object awakes and starts a level when one is clicked.
 * Both click handlers need a save record and end in LevelSceneLoader; a level button first writes
 * its level into that record.
 */
#include "shell/LevelSelectScene.h"

#include <fmt/format.h>

#include "game/flow/LevelSceneLoader.h"
#include "persistence/SaveDataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace shell {

// Must run before Awake, which reads the settings once to build the buttons.
void LevelSelectScene::Configure(Settings settings) {
    _settings = std::move(settings);
}

void LevelSelectScene::Awake() {
    // The bound is inclusive to make room for the extra button: with buttonNum 11, i runs from 0
    // to 11, giving levels 0 to 10 and then 1000. With 0, only the extra button is built.
    for (int32_t i = 0; i <= _settings.buttonNum; ++i) {
        const int32_t level = i == _settings.buttonNum ? ExtraLevel : i;
        platform::GameObject* copy =
            platform::Instantiate(_settings.base, _settings.root.Get(), false);
        if (copy == nullptr) {
            continue;
        }
        copy->SetName(fmt::format("Level{0}", level));  // so tests and tools find it by path
        copy->SetActive(true);
        if (auto* label = copy->GetComponentInChildren<platform::Label>(true)) {
            label->SetText(fmt::format("Level{0}", level));
        }
        if (auto* button = copy->GetComponentInChildren<platform::Button>(true)) {
            // The level is captured by value, so each button keeps its own number after the loop
            // has moved on.
            button->OnClickObserver().Subscribe(
                *this, [this, level](const platform::Unit&) { OnClickButton(level); });
        }
    }
}

void LevelSelectScene::OnClickButton(int32_t level) {
    persistence::SaveData* record = persistence::SaveDataManager::SaveData();
    if (record == nullptr) {
        platform::Log::Warning("[LevelSelectScene] no save record: level {0} is not started",
                               level);
        return;
    }
    // Set before the load, because the loader takes its level from the record.
    record->StageLevel = level;
    game::LevelSceneLoader::LoadSavedLevel();
}

void LevelSelectScene::OnClickContinue() {
    // The record is only checked for presence; its level stays unchanged.
    const persistence::SaveData* record = persistence::SaveDataManager::SaveData();
    if (record == nullptr) {
        platform::Log::Warning("[LevelSelectScene] no save record: nothing to continue");
        return;
    }
    game::LevelSceneLoader::LoadSavedLevel();
}

}  // namespace shell
