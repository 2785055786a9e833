/*
 * Passes the ready flag to the prompt's animator and skips a missing animator.
 */
#include "game/screens/WaitGameStartView.h"

#include "platform/anim/Animator.h"

namespace game {

void WaitGameStartView::SetReady(bool isReady) {
    if (platform::Animator* animator = _settings.animator.Get()) {
        animator->SetBool("IsReady", isReady);
    }
}

}  // namespace game
