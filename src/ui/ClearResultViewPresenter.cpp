/*
 * Runs the base initialisation, then deactivates the view's object so that it starts hidden.
 */
#include "ui/ClearResultViewPresenter.h"

#include "platform/core/GameObject.h"
#include "ui/ClearResultView.h"

namespace ui {

void ClearResultViewPresenter::Initialize(ui::UIManager& uiManager) {
    UIPresenter::Initialize(uiManager);
    if (ClearResultView* view = View()) {
        view->gameObject().SetActive(false);
    }
}

}  // namespace ui
