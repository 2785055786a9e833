/*
 * Runs the base initialisation, then deactivates the game-over view's object so that it starts
 * hidden; a null view is skipped.
 */
#include "ui/GameOverResultViewPresenter.h"

#include "platform/core/GameObject.h"
#include "ui/GameOverResultView.h"

namespace ui {

void GameOverResultViewPresenter::Initialize(ui::UIManager& uiManager) {
    UIPresenter::Initialize(uiManager);
    if (GameOverResultView* view = View()) {
        view->gameObject().SetActive(false);
    }
}

}  // namespace ui
