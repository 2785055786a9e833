/*
 * Passes the ready flag to the animator's IsReady parameter; without an animator nothing happens.
 */
#include "ui/WaitGameStartView.h"

#include "platform/anim/Animator.h"

namespace ui {

void WaitGameStartView::SetReady(bool isReady) {
    if (platform::Animator* animator = _settings.animator.Get()) {
        animator->SetBool("IsReady", isReady);
    }
}

}  // namespace ui
