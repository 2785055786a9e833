#pragma once

#include "game/screens/GameEvents.h"
#include "game/screens/UIPresenter.h"
#include "platform/core/Ref.h"

namespace game {

class LevelView;

// Shows the saved level until play begins, then hides the label for the rest of the level.
class LevelViewPresenter final : public UIPresenter {
public:
    struct Settings {
        platform::Ref<LevelView> view{};  // required
    };

    LevelViewPresenter() = default;
    void Configure(const Settings& settings) { _settings = settings; }

    // Base initialisation, the saved StageLevel on the label, then the game manager's events.
    void Initialize(game::UIManager& uiManager) override;
    // On every game start the view's object goes inactive. Tied to this presenter.
    void SubscribeGameEvents(const GameEvents& events);

private:
    Settings _settings;
};

}  // namespace game
