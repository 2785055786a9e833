/*
 * Creates the one object that carries the game-wide components, adding them one after another in a
 * deliberate order. The contexts come first, the other managers follow, and the game system closes
 * the list because it may start at once and use the rest. The debug console is built separately
 * afterwards.
 */
#include "content/SystemObject.h"

#include <memory>
#include <utility>

#include "audio/KivSoundManager.h"
#include "content/DebugConsoleContent.h"
#include "content/sounds/GameSounds.h"
#include "game/flow/ContextManager.h"
#include "persistence/SaveDataManager.h"
#include "platform/core/GameObject.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "services/AttributionManager.h"
#include "services/KivSceneManager.h"
#include "services/SocialManager.h"
#include "shell/GameSystem.h"

namespace content {

platform::GameObject* BuildSystemObject(bool autoInitialize,
                                        std::shared_ptr<const game::GameContext> gameContext) {
    platform::GameObject* system = platform::GameObject::Create("System");
    // Receives both contexts before any later component is added. The sound context is created
    // anew for each system object, while the level sequence is shared with the caller.
    system->AddComponent<game::ContextManager>()->Configure({
        .gameContext = std::move(gameContext),
        .soundContext = std::make_shared<audio::SoundContext>(CreateSoundContext()),
    });
    system->AddComponent<services::KivSceneManager>();
    system->AddComponent<audio::KivSoundManager>();
    system->AddComponent<persistence::SaveDataManager>();
    system->AddComponent<services::AnalyticsManager>();
    system->AddComponent<services::SocialManager>();
    system->AddComponent<services::AttributionManager>();
    system->AddComponent<services::AdManager>();
    // Last, so that an automatic start finds every other system component awake.
    system->AddComponent<shell::GameSystem>()->Configure({.autoInitialize = autoInitialize});
    // Inert in the shipped game: it removes itself at once.
    BuildDebugConsole();
    return system;
}

}  // namespace content
