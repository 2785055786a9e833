/*
 * Formats a coin amount with a leading plus, so 25 becomes "+25", and hands it to the coin view
 * when there is one.
 */
#include "ui/ClearResultView.h"

#include <string>

#include "ui/ClearResultCoinView.h"

namespace ui {

void ClearResultView::Configure(const Settings& settings) {
    _settings = settings;
    SetAnimator(settings.animator);
}

void ClearResultView::SetCoinNumText(int32_t addCoinNum) {
    if (ClearResultCoinView* coinView = _settings.coinView.Get()) {
        coinView->SetCoinText("+" + std::to_string(addCoinNum));
    }
}

}  // namespace ui
