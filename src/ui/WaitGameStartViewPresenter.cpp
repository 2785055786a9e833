/*
 * Connects the start prompt to the game's start event. The base initialisation runs first because
 * HubGameEvents needs the scene it stores.
 */
#include "ui/WaitGameStartViewPresenter.h"

#include "ui/WaitGameStartView.h"

namespace ui {

void WaitGameStartViewPresenter::Initialize(ui::UIManager& uiManager) {
    UIPresenter::Initialize(uiManager);
    SubscribeGameEvents(HubGameEvents());
}

void WaitGameStartViewPresenter::SubscribeGameEvents(const GameEvents& events) {
    SetActiveOnEvent(events.onGameStart, _settings.view, false);
}

}  // namespace ui
