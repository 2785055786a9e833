/*
 * Puts the saved level on the label, then subscribes to game start, which deactivates the view's
 * object.
 */
#include "game/screens/LevelViewPresenter.h"

#include "game/screens/LevelView.h"
#include "persistence/SaveDataManager.h"

namespace game {

void LevelViewPresenter::Initialize(game::UIManager& uiManager) {
    UIPresenter::Initialize(uiManager);
    LevelView* view = _settings.view.Get();
    const persistence::SaveData* save = persistence::SaveDataManager::SaveData();
    // Without a save the label keeps its text; the subscription below is made either way.
    if (view != nullptr && save != nullptr) {
        view->SetLevel(save->StageLevel);
    }
    SubscribeGameEvents(HubGameEvents());
}

void LevelViewPresenter::SubscribeGameEvents(const GameEvents& events) {
    SetActiveOnEvent(events.onGameStart, _settings.view, false);
}

}  // namespace game
