#pragma once

#include "game/flow/InGameManager.h"
#include "platform/core/Ref.h"

namespace platform {
class RectTransform;
}

namespace ui {}

namespace ui {
class TouchInput;
}  // namespace ui

namespace game {

class AttackButtonViewPresenter;
class ClearResultViewPresenter;
class CoinViewPresenter;
class EdgeMarkerViewPresenter;
class GameOverResultViewPresenter;
class GameSettingViewPresenter;
class LevelViewPresenter;
class RetryViewPresenter;
class TimerViewPresenter;
class WaitGameStartViewPresenter;

// The in-game manager of the UI: it holds the canvas, the touch surface and the nine presenters
// (and the edge markers' presenter when the canvas has one), and initialises them when the level
// starts. Other managers reach the views through it: hub -> UIManager -> presenter -> View.
class UIManager final : public game::InGameManager {
public:
    // Designer data: every reference is expected; a missing presenter is skipped with a warning.
    struct Settings {
        platform::Ref<platform::RectTransform> canvasRect{};
        platform::Ref<ui::TouchInput> touchInput{};
        platform::Ref<game::WaitGameStartViewPresenter> waitGameStartViewPresenter{};
        platform::Ref<game::TimerViewPresenter> timerViewPresenter{};
        platform::Ref<game::CoinViewPresenter> coinViewPresenter{};
        platform::Ref<game::ClearResultViewPresenter> clearResultViewPresenter{};
        platform::Ref<game::GameOverResultViewPresenter> gameOverResultViewPresenter{};
        platform::Ref<game::LevelViewPresenter> levelViewPresenter{};
        platform::Ref<game::GameSettingViewPresenter> gameSettingViewPresenter{};
        platform::Ref<game::RetryViewPresenter> retryViewPresenter{};
        platform::Ref<game::AttackButtonViewPresenter> attackButtonViewPresenter{};
        // Optional, beyond the nine: the markers of zombies coming from outside the view.
        platform::Ref<game::EdgeMarkerViewPresenter> edgeMarkerViewPresenter{};
    };

    UIManager() = default;
    void Configure(const Settings& settings) { _settings = settings; }

    // Stores the hub, gives the touch surface the canvas rectangle, then initialises the
    // presenters in this order: wait-game-start, timer, coin, clear result, game-over result,
    // level, game setting, retry, attack buttons, and last the edge markers when there are any.
    void OnInitialize(game::InGameScene& inGameScene) override;

    platform::RectTransform* CanvasRect() const { return _settings.canvasRect.Get(); }
    ui::TouchInput* TouchInput() const { return _settings.touchInput.Get(); }
    game::WaitGameStartViewPresenter* WaitGameStartViewPresenter() const {
        return _settings.waitGameStartViewPresenter.Get();
    }
    game::TimerViewPresenter* TimerViewPresenter() const {
        return _settings.timerViewPresenter.Get();
    }
    game::CoinViewPresenter* CoinViewPresenter() const { return _settings.coinViewPresenter.Get(); }
    game::ClearResultViewPresenter* ClearResultViewPresenter() const {
        return _settings.clearResultViewPresenter.Get();
    }
    game::GameOverResultViewPresenter* GameOverResultViewPresenter() const {
        return _settings.gameOverResultViewPresenter.Get();
    }
    game::LevelViewPresenter* LevelViewPresenter() const {
        return _settings.levelViewPresenter.Get();
    }
    game::GameSettingViewPresenter* GameSettingViewPresenter() const {
        return _settings.gameSettingViewPresenter.Get();
    }
    game::RetryViewPresenter* RetryViewPresenter() const {
        return _settings.retryViewPresenter.Get();
    }
    game::AttackButtonViewPresenter* AttackButtonViewPresenter() const {
        return _settings.attackButtonViewPresenter.Get();
    }
    game::EdgeMarkerViewPresenter* EdgeMarkerViewPresenter() const {
        return _settings.edgeMarkerViewPresenter.Get();
    }

private:
    Settings _settings;
};

}  // namespace game
