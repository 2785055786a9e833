/*
 * Deactivates the start prompt's object on game start. The base Initialize comes first, since
 * HubGameEvents needs the scene it stores.
 */
#include "game/screens/WaitGameStartViewPresenter.h"

#include "game/screens/WaitGameStartView.h"

namespace game {

void WaitGameStartViewPresenter::Initialize(game::UIManager& uiManager) {
    UIPresenter::Initialize(uiManager);
    SubscribeGameEvents(HubGameEvents());
}

void WaitGameStartViewPresenter::SubscribeGameEvents(const GameEvents& events) {
    SetActiveOnEvent(events.onGameStart, _settings.view, false);
}

}  // namespace game
