/*
 * Switches the panel's object off once the base initialisation is done; without a view only the
 * base step runs.
 */
#include "game/screens/GameOverResultViewPresenter.h"

#include "game/screens/GameOverResultView.h"
#include "platform/core/GameObject.h"

namespace game {

void GameOverResultViewPresenter::Initialize(game::UIManager& uiManager) {
    UIPresenter::Initialize(uiManager);
    if (GameOverResultView* view = View()) {
        view->gameObject().SetActive(false);
    }
}

}  // namespace game
