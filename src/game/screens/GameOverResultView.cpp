/*
 * Passes the animator to the base class, which reports its loop state back, and writes the cause
 * line, which starts as the zombie text.
 */
#include "game/screens/GameOverResultView.h"

#include "platform/ui/Label.h"

namespace game {

void GameOverResultView::Configure(const Settings& settings) {
    _settings = settings;
    SetAnimator(settings.animator);
    SetCaughtInBlast(false);
}

void GameOverResultView::SetCaughtInBlast(bool caughtInBlast) {
    if (platform::Label* text = _settings.causeText.Get()) {
        text->SetText(caughtInBlast ? _settings.caughtInBlastText : _settings.caughtByZombieText);
    }
}

}  // namespace game
