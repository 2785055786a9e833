/*
 * Gives presenters their route to the game's events: Initialize stores the manager and its scene,
 * HubGameEvents looks up the streams through that scene, and SetActiveOnEvent subscribes to one.
 */
#include "game/screens/UIPresenter.h"

#include "game/flow/InGameScene.h"
#include "game/screens/UIManager.h"
#include "platform/core/GameObject.h"

namespace game {

void UIPresenter::Initialize(game::UIManager& uiManager) {
    _uiManager = &uiManager;
    _scene = uiManager.Scene();
}

GameEvents UIPresenter::HubGameEvents() const {
    return GameEvents::Of(Scene() != nullptr ? Scene()->GameManager() : nullptr);
}

void UIPresenter::SetActiveOnEvent(GameEvents::Stream* stream,
                                   platform::Ref<platform::Component> target, bool active) {
    if (stream == nullptr) {
        return;
    }
    // The reference is captured by value and tested at each notification, so a missing target is
    // skipped.
    stream->Subscribe(*this, [target, active](game::GameManager*) {
        if (target) {
            target->gameObject().SetActive(active);
        }
    });
}

}  // namespace game
