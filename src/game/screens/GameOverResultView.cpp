#include "game/screens/GameOverResultView.h"

namespace game {

void GameOverResultView::Configure(const Settings& settings) {
    _settings = settings;
    SetAnimator(settings.animator);
}

}  // namespace game
