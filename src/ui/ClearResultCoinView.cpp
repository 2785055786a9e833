/*
 * Passes a finished text to the coin label, or does nothing without one.
 */
#include "ui/ClearResultCoinView.h"

#include "platform/ui/Label.h"

namespace ui {

void ClearResultCoinView::SetCoinText(const std::string& coinText) {
    if (platform::Label* label = _settings.coinText.Get()) {
        label->SetText(coinText);
    }
}

}  // namespace ui
