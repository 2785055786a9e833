/*
 * Sets up the systems the game needs, either from OnAwake when the settings ask for it or through
 * a direct call to Initialize. The save record is prepared first, since the sound and vibration
 * switches are read from it.
 */
#include "shell/GameSystem.h"

#include "audio/KivSoundManager.h"
#include "game/flow/ContextManager.h"
#include "persistence/SaveDataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace shell {

void GameSystem::OnAwake() {
    if (_settings.autoInitialize) {
        Initialize();
    }
}

void GameSystem::Initialize() {
    platform::DontDestroyOnLoad(&gameObject());
    persistence::SaveDataManager::Initialize();
    // With no record, both switches are left as they are and the remaining setup still runs.
    if (const persistence::SaveData* record = persistence::SaveDataManager::SaveData()) {
        record->SetupSoundSetting();
        record->SetupVibrationSetting();
    }
    platform::Time::SetTargetFrameRate(60);
    platform::Input::SetMultiTouchEnabled(false);
    // Without a context manager there are no sound tables: the game runs silent rather than stop.
    if (const audio::SoundContext* sounds = game::ContextManager::SoundContext()) {
        audio::KivSoundManager::InitializeSE(sounds->SEAudioClips());
        audio::KivSoundManager::InitializeBGM(sounds->BGMAudioClips());
    }
}

}  // namespace shell
