/*
 * Writes and reads the selection straight through the animator's bool, keeping no copy; without an
 * animator, selecting does nothing and IsSelect gives false.
 */
#include "game/screens/AttackButtonViewButton.h"

#include "platform/anim/Animator.h"

namespace game {

void AttackButtonViewButton::SetSelect(bool isSelect) {
    if (platform::Animator* animator = _settings.animator.Get()) {
        animator->SetBool(IsSelectParameter, isSelect);
    }
}

bool AttackButtonViewButton::IsSelect() const {
    const platform::Animator* animator = _settings.animator.Get();
    return animator != nullptr && animator->GetBool(IsSelectParameter);
}

}  // namespace game
