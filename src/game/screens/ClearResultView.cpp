/*
 * Hands the panel's animator to the base class and formats the reward for the coin view; a reward
 * of 0 shows +0.
 */
#include "game/screens/ClearResultView.h"

#include <string>

#include "game/screens/ClearResultCoinView.h"

namespace game {

void ClearResultView::Configure(const Settings& settings) {
    _settings = settings;
    SetAnimator(settings.animator);
}

void ClearResultView::SetCoinNumText(int32_t addCoinNum) {
    if (ClearResultCoinView* coinView = _settings.coinView.Get()) {
        coinView->SetCoinText("+" + std::to_string(addCoinNum));
    }
}

}  // namespace game
