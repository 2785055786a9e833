/*
 * Drives a panel through two boolean animator parameters and passes entries into the loop state on
 * to the derived view. SetAnimator comes first: until then the other methods find no animator and
 * set no parameter.
 */
#include "game/screens/ResultPanelView.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

namespace game {

namespace {
constexpr const char* IsInParameter = "IsIn";
constexpr const char* IsInButtonParameter = "IsInButton";
}  // namespace

void ResultPanelView::SetAnimator(const platform::Ref<platform::Animator>& animator) {
    _animator = animator;
    if (platform::Animator* target = animator.Get()) {
        // Each call adds a subscription, so a second one with the same animator would report every
        // loop entry twice.
        target->OnStateEnterObserver().Subscribe(*this,
                                                 [this](const platform::AnimatorStateEvent& e) {
                                                     if (e.name == LoopState) {
                                                         OnLoopState();
                                                     }
                                                 });
    }
}

void ResultPanelView::Show() {
    // Activation does not depend on the animator, so a panel without one still appears.
    gameObject().SetActive(true);
    if (platform::Animator* animator = _animator.Get()) {
        animator->SetBool(IsInParameter, true);
    }
}

void ResultPanelView::Hide() {
    if (platform::Animator* animator = _animator.Get()) {
        animator->SetBool(IsInParameter, false);
    }
}

// Hide leaves this parameter set; nothing in the class clears it.
void ResultPanelView::SetInButton() {
    if (platform::Animator* animator = _animator.Get()) {
        animator->SetBool(IsInButtonParameter, true);
    }
}

}  // namespace game
