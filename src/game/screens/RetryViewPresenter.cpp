/*
 * Ties the retry button's object to the hub's game events. The base Initialize must run first,
 * because HubGameEvents reads the scene that it stores.
 */
#include "game/screens/RetryViewPresenter.h"

#include "ui/UIButton.h"

namespace game {

void RetryViewPresenter::Initialize(game::UIManager& uiManager) {
    UIPresenter::Initialize(uiManager);
    SubscribeGameEvents(HubGameEvents());
}

void RetryViewPresenter::SubscribeGameEvents(const GameEvents& events) {
    SetActiveOnEvent(events.onGameStart, _settings.retryButton, true);
    SetActiveOnEvent(events.onGameClear, _settings.retryButton, false);
    SetActiveOnEvent(events.onGameOver, _settings.retryButton, false);
}

}  // namespace game
