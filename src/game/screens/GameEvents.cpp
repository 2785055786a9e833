/*
 * Bundles the addresses of a game manager's three streams without subscribing to them; a null
 * manager gives the defaults, all null.
 */
#include "game/screens/GameEvents.h"

#include "game/flow/GameManager.h"

namespace game {

GameEvents GameEvents::Of(game::GameManager* gameManager) {
    if (gameManager == nullptr) {
        return {};
    }
    return {.onGameStart = &gameManager->OnGameStartObserver(),
            .onGameClear = &gameManager->OnGameClearObserver(),
            .onGameOver = &gameManager->OnGameOverObserver()};
}

}  // namespace game
