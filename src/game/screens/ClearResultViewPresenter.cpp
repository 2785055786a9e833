/*
 * Runs the base set-up, then deactivates the clear panel's object so that it starts hidden; a
 * missing view is skipped.
 */
#include "game/screens/ClearResultViewPresenter.h"

#include "game/screens/ClearResultView.h"
#include "platform/core/GameObject.h"

namespace game {

void ClearResultViewPresenter::Initialize(game::UIManager& uiManager) {
    UIPresenter::Initialize(uiManager);
    if (ClearResultView* view = View()) {
        view->gameObject().SetActive(false);
    }
}

}  // namespace game
