/*
 * Reads both assets through the singleton instance; the raw pointers handed out do not extend the
 * life of the assets.
 */
#include "game/flow/ContextManager.h"

namespace game {

const game::GameContext* ContextManager::GameContext() {
    const ContextManager* manager = Instance();
    return manager != nullptr ? manager->_settings.gameContext.get() : nullptr;
}

const audio::SoundContext* ContextManager::SoundContext() {
    const ContextManager* manager = Instance();
    return manager != nullptr ? manager->_settings.soundContext.get() : nullptr;
}

}  // namespace game
