/*
 * Records the hub, which Scene() returns from then on.
 */
#include "game/flow/InGameManager.h"

#include "game/flow/InGameScene.h"

namespace game {

void InGameManager::OnInitialize(InGameScene& inGameScene) {
    _inGameScene = &inGameScene;
}

}  // namespace game
