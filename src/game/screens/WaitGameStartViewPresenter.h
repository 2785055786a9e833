#pragma once

#include "game/screens/GameEvents.h"
#include "game/screens/UIPresenter.h"
#include "platform/core/Ref.h"

namespace game {

class WaitGameStartView;

// Hides the start prompt when play begins; nothing shows it again in that level.
class WaitGameStartViewPresenter final : public UIPresenter {
public:
    struct Settings {
        platform::Ref<WaitGameStartView> view{};  // required
    };

    WaitGameStartViewPresenter() = default;
    void Configure(const Settings& settings) { _settings = settings; }

    WaitGameStartView* View() const { return _settings.view.Get(); }

    // Base initialisation, then the game manager's events.
    void Initialize(game::UIManager& uiManager) override;
    // On every game start the view's object goes inactive. Tied to this presenter.
    void SubscribeGameEvents(const GameEvents& events);

private:
    Settings _settings;
};

}  // namespace game
