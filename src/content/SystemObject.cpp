#include "content/SystemObject.h"

#include <memory>

#include "audio/KivSoundManager.h"
#include "content/DebugConsoleContent.h"
#include "content/LevelLibrary.h"
#include "content/sounds/GameSounds.h"
#include "persistence/SaveDataManager.h"
#include "platform/core/GameObject.h"
#include "shell/AdManager.h"
#include "shell/AnalyticsManager.h"
#include "shell/AttributionManager.h"
#include "shell/ContextManager.h"
#include "shell/GameSystem.h"
#include "shell/KivSceneManager.h"
#include "shell/SocialManager.h"

namespace content {

platform::GameObject* BuildSystemObject(bool autoInitialize) {
    platform::GameObject* system = platform::GameObject::Create("System");
    system->AddComponent<shell::ContextManager>()->Configure({
        .gameContext = LevelLibrary::GameContext(),
        .soundContext = std::make_shared<audio::SoundContext>(CreateSoundContext()),
    });
    system->AddComponent<shell::KivSceneManager>();
    system->AddComponent<audio::KivSoundManager>();
    system->AddComponent<persistence::SaveDataManager>();
    system->AddComponent<shell::AnalyticsManager>();
    system->AddComponent<shell::SocialManager>();
    system->AddComponent<shell::AttributionManager>();
    system->AddComponent<shell::AdManager>();
    // Last, so that an automatic start finds every other system component awake.
    system->AddComponent<shell::GameSystem>()->Configure({.autoInitialize = autoInitialize});
    // Inert in the shipped game: it removes itself at once.
    BuildDebugConsole();
    return system;
}

}  // namespace content
