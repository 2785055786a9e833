/*
 * Writes the saved stage level to the view once, at initialisation, and ties the view's active
 * state to the game start event.
 */
#include "ui/LevelViewPresenter.h"

#include "persistence/SaveDataManager.h"
#include "ui/LevelView.h"

namespace ui {

void LevelViewPresenter::Initialize(ui::UIManager& uiManager) {
    UIPresenter::Initialize(uiManager);
    LevelView* view = _settings.view.Get();
    const persistence::SaveData* save = persistence::SaveDataManager::SaveData();
    if (view != nullptr && save != nullptr) {
        // Skipped without a view or save data; the event subscription below is made either way.
        view->SetLevel(save->StageLevel);
    }
    SubscribeGameEvents(HubGameEvents());
}

void LevelViewPresenter::SubscribeGameEvents(const GameEvents& events) {
    SetActiveOnEvent(events.onGameStart, _settings.view, false);
}

}  // namespace ui
