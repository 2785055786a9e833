#pragma once

#include "game/screens/GameEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {
class InGameScene;
}

namespace game {

class UIManager;

// Base of the in-game presenters: a presenter holds one view and connects it to the game's
// events. The UI manager initialises every presenter once, after it has stored its hub, so a
// presenter can reach the hub (and through it the other managers) inside its own Initialize.
class UIPresenter : public platform::Component {
public:
    // Keeps the manager and its hub. Overrides call this first.
    virtual void Initialize(game::UIManager& uiManager);

    // Null before Initialize.
    game::InGameScene* Scene() const { return _scene.Get(); }
    game::UIManager* UIManager() const { return _uiManager.Get(); }

protected:
    UIPresenter() = default;

    // The streams of the hub's game manager; all null without a hub or a game manager.
    GameEvents HubGameEvents() const;
    // On every notification of `stream` (none when it is null), the object of `target` is
    // switched to `active`, while both live. Tied to this presenter.
    void SetActiveOnEvent(GameEvents::Stream* stream, platform::Ref<platform::Component> target,
                          bool active);

private:
    platform::Ref<game::InGameScene> _scene;
    platform::Ref<game::UIManager> _uiManager;
};

}  // namespace game
