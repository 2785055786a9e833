/*
 * Stores the settings and hands their animator on to SetAnimator.
 */
#include "ui/GameOverResultView.h"

namespace ui {

void GameOverResultView::Configure(const Settings& settings) {
    _settings = settings;
    SetAnimator(settings.animator);
}

}  // namespace ui
