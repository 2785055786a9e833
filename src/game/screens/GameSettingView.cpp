/*
 * Keeps the settings and hands their popup part to the base class.
 */
#include "game/screens/GameSettingView.h"

namespace game {

void GameSettingView::Configure(const Settings& settings) {
    _settings = settings;
    ConfigurePopup(settings.popup);
}

}  // namespace game
