#pragma once

#include "game/flow/InGameManager.h"
#include "platform/core/Ref.h"

namespace platform {
class RectTransform;
}

namespace ui {

class AttackButtonViewPresenter;
class ClearResultViewPresenter;
class CoinViewPresenter;
class GameOverResultViewPresenter;
class GameSettingViewPresenter;
class LevelViewPresenter;
class RetryViewPresenter;
class TimerViewPresenter;
class TouchInput;
class WaitGameStartViewPresenter;

// The in-game manager of the UI: it holds the canvas, the touch surface and the nine presenters,
// and initialises them when the level starts. Other managers reach the views through it:
// hub -> UIManager -> presenter -> View.
class UIManager final : public game::InGameManager {
public:
    // Designer data: every reference is expected; a missing presenter is skipped with a warning.
    struct Settings {
        platform::Ref<platform::RectTransform> canvasRect{};
        platform::Ref<ui::TouchInput> touchInput{};
        platform::Ref<ui::WaitGameStartViewPresenter> waitGameStartViewPresenter{};
        platform::Ref<ui::TimerViewPresenter> timerViewPresenter{};
        platform::Ref<ui::CoinViewPresenter> coinViewPresenter{};
        platform::Ref<ui::ClearResultViewPresenter> clearResultViewPresenter{};
        platform::Ref<ui::GameOverResultViewPresenter> gameOverResultViewPresenter{};
        platform::Ref<ui::LevelViewPresenter> levelViewPresenter{};
        platform::Ref<ui::GameSettingViewPresenter> gameSettingViewPresenter{};
        platform::Ref<ui::RetryViewPresenter> retryViewPresenter{};
        platform::Ref<ui::AttackButtonViewPresenter> attackButtonViewPresenter{};
    };

    UIManager() = default;
    void Configure(const Settings& settings) { _settings = settings; }

    // Stores the hub, gives the touch surface the canvas rectangle, then initialises the
    // presenters in this order: wait-game-start, timer, coin, clear result, game-over result,
    // level, game setting, retry, attack buttons.
    void OnInitialize(game::InGameScene& inGameScene) override;

    platform::RectTransform* CanvasRect() const { return _settings.canvasRect.Get(); }
    ui::TouchInput* TouchInput() const { return _settings.touchInput.Get(); }
    ui::WaitGameStartViewPresenter* WaitGameStartViewPresenter() const {
        return _settings.waitGameStartViewPresenter.Get();
    }
    ui::TimerViewPresenter* TimerViewPresenter() const {
        return _settings.timerViewPresenter.Get();
    }
    ui::CoinViewPresenter* CoinViewPresenter() const { return _settings.coinViewPresenter.Get(); }
    ui::ClearResultViewPresenter* ClearResultViewPresenter() const {
        return _settings.clearResultViewPresenter.Get();
    }
    ui::GameOverResultViewPresenter* GameOverResultViewPresenter() const {
        return _settings.gameOverResultViewPresenter.Get();
    }
    ui::LevelViewPresenter* LevelViewPresenter() const {
        return _settings.levelViewPresenter.Get();
    }
    ui::GameSettingViewPresenter* GameSettingViewPresenter() const {
        return _settings.gameSettingViewPresenter.Get();
    }
    ui::RetryViewPresenter* RetryViewPresenter() const {
        return _settings.retryViewPresenter.Get();
    }
    ui::AttackButtonViewPresenter* AttackButtonViewPresenter() const {
        return _settings.attackButtonViewPresenter.Get();
    }

private:
    Settings _settings;
};

}  // namespace ui
