#pragma once

#include "content/InGameCanvasContent.h"
#include "game/flow/InGameScene.h"
#include "game/screens/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"

namespace ui_test {

// The in-game canvas behind a hub that has only its UI manager, initialised as a level's hub
// initialises it. Needs a save record for the presenters to read.
inline game::UIManager* InstantiateInGameCanvas() {
    platform::GameObject* canvas = platform::Instantiate(content::InGameCanvas());
    auto* manager = canvas->GetComponent<game::UIManager>();
    platform::GameObject* hubObject = platform::GameObject::Create("Hub");
    hubObject->SetActive(false);  // it wakes, and initialises, once configured
    auto* hub = hubObject->AddComponent<game::InGameScene>();
    game::InGameScene::Settings managers;
    managers.uiManager = manager;
    hub->Configure(managers);
    hubObject->SetActive(true);
    return manager;
}

}  // namespace ui_test
