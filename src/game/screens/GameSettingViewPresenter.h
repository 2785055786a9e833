#pragma once

#include "game/screens/GameEvents.h"
#include "game/screens/UIPresenter.h"
#include "platform/core/Ref.h"

namespace ui {
class UIButton;
}  // namespace ui

namespace game {

class GameSettingView;

// Opens the settings panel from its button while the level waits for the first tap, and writes
// every switch change to the save at once, then applies it to the sound manager or the
// vibration switch.
class GameSettingViewPresenter final : public UIPresenter {
public:
    struct Settings {
        platform::Ref<GameSettingView> view{};            // required
        platform::Ref<ui::UIButton> gameSettingButton{};  // required: opens the panel
    };

    GameSettingViewPresenter() = default;
    void Configure(const Settings& settings) { _settings = settings; }

    GameSettingView* View() const { return _settings.view.Get(); }
    ui::UIButton* GameSettingButton() const { return _settings.gameSettingButton.Get(); }

    // Base initialisation, the game manager's events, then the panel's buttons and switches.
    void Initialize(game::UIManager& uiManager) override;
    // The settings button's object goes inactive on game start. Tied to this presenter.
    void SubscribeGameEvents(const GameEvents& events);

private:
    void SubscribeControls();
    void OnOpen();

    Settings _settings;
};

}  // namespace game
