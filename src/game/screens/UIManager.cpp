/*
 * Brings up the in-game UI in a fixed order: the base manager, the touch surface, the tabled
 * presenters, then the edge markers. The base call has to come first, because each presenter's
 * base Initialize copies Scene() from this manager. A missing reference skips only its own step,
 * and the rest still run.
 */
#include "game/screens/UIManager.h"

#include "game/screens/AttackButtonViewPresenter.h"
#include "game/screens/ClearResultViewPresenter.h"
#include "game/screens/CoinViewPresenter.h"
#include "game/screens/EdgeMarkerViewPresenter.h"
#include "game/screens/GameOverResultViewPresenter.h"
#include "game/screens/GameSettingViewPresenter.h"
#include "game/screens/LevelViewPresenter.h"
#include "game/screens/RetryViewPresenter.h"
#include "game/screens/TimerViewPresenter.h"
#include "game/screens/WaitGameStartViewPresenter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "ui/TouchInput.h"

namespace game {

void UIManager::OnInitialize(game::InGameScene& inGameScene) {
    InGameManager::OnInitialize(inGameScene);
    if (ui::TouchInput* touchInput = TouchInput()) {
        touchInput->Initialize(CanvasRect());
    }
    // The row order is the initialisation order. The names serve only the warning below, so a new
    // presenter needs both a row and a matching name.
    const struct {
        const char* name;
        UIPresenter* presenter;
    } presenters[] = {
        {"waitGameStartViewPresenter", WaitGameStartViewPresenter()},
        {"timerViewPresenter", TimerViewPresenter()},
        {"coinViewPresenter", CoinViewPresenter()},
        {"clearResultViewPresenter", ClearResultViewPresenter()},
        {"gameOverResultViewPresenter", GameOverResultViewPresenter()},
        {"levelViewPresenter", LevelViewPresenter()},
        {"gameSettingViewPresenter", GameSettingViewPresenter()},
        {"retryViewPresenter", RetryViewPresenter()},
        {"attackButtonViewPresenter", AttackButtonViewPresenter()},
    };
    for (const auto& entry : presenters) {
        if (entry.presenter == nullptr) {
            platform::Log::Warning("[UIManager]{0}: no {1}", gameObject().Name(), entry.name);
            continue;
        }
        entry.presenter->Initialize(*this);
    }
    // Kept out of the table because a canvas without edge markers is normal and must not log a
    // warning.
    if (game::EdgeMarkerViewPresenter* edgeMarkers = EdgeMarkerViewPresenter()) {
        edgeMarkers->Initialize(*this);
    }
}

}  // namespace game
