/*
 * Keeps the whole settings, then passes their popup part to ConfigurePopup.
 */
#include "ui/GameSettingView.h"

namespace ui {

void GameSettingView::Configure(const Settings& settings) {
    _settings = settings;
    ConfigurePopup(settings.popup);
}

}  // namespace ui
