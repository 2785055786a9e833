/*
 * Gives presenters their link to the hub and to the game's event streams. Initialize has to run
 * first, since HubGameEvents looks for the game manager through the scene.
 */
#include "ui/UIPresenter.h"

#include "game/flow/InGameScene.h"
#include "platform/core/GameObject.h"
#include "ui/UIManager.h"

namespace ui {

void UIPresenter::Initialize(ui::UIManager& uiManager) {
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
    // The target is tested at each event, not at subscription.
    stream->Subscribe(*this, [target, active](game::GameManager*) {
        if (target) {
            target->gameObject().SetActive(active);
        }
    });
}

}  // namespace ui
