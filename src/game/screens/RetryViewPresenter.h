#pragma once

#include "game/screens/GameEvents.h"
#include "game/screens/UIPresenter.h"
#include "platform/core/Ref.h"

namespace ui {
class UIButton;
}  // namespace ui

namespace game {

// Shows the retry button during play only. Its clicks are handled by the main play state.
class RetryViewPresenter final : public UIPresenter {
public:
    struct Settings {
        platform::Ref<ui::UIButton> retryButton{};  // required
    };

    RetryViewPresenter() = default;
    void Configure(const Settings& settings) { _settings = settings; }

    ui::UIButton* RetryButton() const { return _settings.retryButton.Get(); }

    // Base initialisation, then the game manager's events.
    void Initialize(game::UIManager& uiManager) override;
    // The button's object goes active on game start and inactive on clear and on game over.
    // Tied to this presenter.
    void SubscribeGameEvents(const GameEvents& events);

private:
    Settings _settings;
};

}  // namespace game
