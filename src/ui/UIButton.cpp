/*
 * Links a toolkit button to an animator and to a click stream. BindTo subscribes the three
 * handlers to the button's events: press and release set and clear the animator's bool, and a
 * click sends this object's pointer to the subscribers.
 */
#include "ui/UIButton.h"

#include "platform/anim/Animator.h"
#include "platform/rx/Unit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace ui {

namespace {
constexpr const char* IsPointerDownParameter = "IsPointerDown";
}

void UIButton::Configure(const Settings& settings) {
    _settings = settings;
}

platform::Label* UIButton::Text() const {
    return _settings.text.Get();
}

void UIButton::OnPointerDown() {
    if (platform::Animator* animator = _settings.animator.Get()) {
        animator->SetBool(IsPointerDownParameter, true);
    }
}

void UIButton::OnPointerUp() {
    if (platform::Animator* animator = _settings.animator.Get()) {
        animator->SetBool(IsPointerDownParameter, false);
    }
}

void UIButton::OnClickButton() {
    _onClickButton.OnNext(this);
}

void UIButton::BindTo(platform::Button& button) {
    // Passing *this ties the subscription to the component, which the lambda needs because it
    // captures this. Binding the same button twice would publish each click twice.
    button.OnPressObserver().Subscribe(*this, [this](const platform::Unit&) { OnPointerDown(); });
    button.OnReleaseObserver().Subscribe(*this, [this](const platform::Unit&) { OnPointerUp(); });
    button.OnClickObserver().Subscribe(*this, [this](const platform::Unit&) { OnClickButton(); });
}

}  // namespace ui
