/*
 * Opens and closes a panel through its animator. Show activates the root at once, while Hide only
 * clears the bool; the root goes inactive later, in the state callback that ConfigurePopup
 * registers. IsShow therefore turns false before the closing animation has ended.
 */
#include "ui/PopupView.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

namespace ui {

namespace {
constexpr const char* IsInParameter = "IsIn";
}

void PopupView::ConfigurePopup(const Settings& settings) {
    _settings = settings;
    if (platform::Animator* animator = _settings.animator.Get()) {
        animator->OnStateEnterObserver().Subscribe(*this,
                                                   [this](const platform::AnimatorStateEvent& e) {
                                                       // Entries into other states are ignored, so the root
                                                       // stays active through the opening and the idle
                                                       // loop.
                                                       if (e.name == HideState && _settings.root) {
                                                           _settings.root->SetActive(false);
                                                       }
                                                   });
    }
    if (_settings.root) {
        _settings.root->SetActive(false);
    }
}

void PopupView::Show() {
    if (_settings.root) {
        _settings.root->SetActive(true);
    }
    _isShow = true;
    if (platform::Animator* animator = _settings.animator.Get()) {
        animator->SetBool(IsInParameter, true);
        // Enters the state directly, so a Show during the closing animation does not wait for a
        // transition.
        animator->Play(InState, 0, 0.0f);
    }
}

void PopupView::Hide() {
    _isShow = false;
    if (platform::Animator* animator = _settings.animator.Get()) {
        animator->SetBool(IsInParameter, false);
    }
}

}  // namespace ui
