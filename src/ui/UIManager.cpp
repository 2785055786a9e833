/*
 * Brings up the level's UI in one pass: the base class stores the hub, the touch surface gets the
 * canvas rectangle, and each presenter that is set receives this manager, from which it takes the
 * scene. A reference that is not set costs its own part of the UI and does not stop the rest.
 */
#include "ui/UIManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "ui/AttackButtonViewPresenter.h"
#include "ui/ClearResultViewPresenter.h"
#include "ui/CoinViewPresenter.h"
#include "ui/GameOverResultViewPresenter.h"
#include "ui/GameSettingViewPresenter.h"
#include "ui/LevelViewPresenter.h"
#include "ui/RetryViewPresenter.h"
#include "ui/TimerViewPresenter.h"
#include "ui/TouchInput.h"
#include "ui/WaitGameStartViewPresenter.h"

namespace ui {

void UIManager::OnInitialize(game::InGameScene& inGameScene) {
    // Has to come first: UIPresenter::Initialize copies Scene() from this manager, so the hub must
    // be stored before the loop below.
    InGameManager::OnInitialize(inGameScene);
    if (ui::TouchInput* touchInput = TouchInput()) {
        touchInput->Initialize(CanvasRect());
    }
    // The order of the rows is the order of initialisation; the name serves the warning alone.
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
}

}  // namespace ui
