#pragma once

#include "game/screens/UIPresenter.h"
#include "platform/core/Ref.h"

namespace game {

class GameOverResultView;

// Keeps the game-over panel hidden from level start until the game-over state shows it.
class GameOverResultViewPresenter final : public UIPresenter {
public:
    struct Settings {
        platform::Ref<GameOverResultView> view{};  // required
    };

    GameOverResultViewPresenter() = default;
    void Configure(const Settings& settings) { _settings = settings; }

    GameOverResultView* View() const { return _settings.view.Get(); }

    // Base initialisation, then the view's object goes inactive.
    void Initialize(game::UIManager& uiManager) override;

private:
    Settings _settings;
};

}  // namespace game
