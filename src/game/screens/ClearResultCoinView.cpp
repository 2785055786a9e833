/*
 * Passes the reward text unchanged to the label, if there is one.
 */
#include "game/screens/ClearResultCoinView.h"

#include "platform/ui/Label.h"

namespace game {

void ClearResultCoinView::SetCoinText(const std::string& coinText) {
    if (platform::Label* label = _settings.coinText.Get()) {
        label->SetText(coinText);
    }
}

}  // namespace game
