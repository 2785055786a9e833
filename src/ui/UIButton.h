#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"

namespace platform {
class Animator;
class Button;
class Label;
}  // namespace platform

namespace ui {

// An animated button: it drives its press animation through the animator's bool parameter
// "IsPointerDown" and publishes itself on every click. It decorates a toolkit button without
// keeping it: BindTo connects that button's press, release and click to OnPointerDown,
// OnPointerUp and OnClickButton for as long as this component lives.
class UIButton final : public platform::Component {
public:
    // Designer data; either may be missing (its step is skipped).
    struct Settings {
        platform::Ref<platform::Animator> animator{};
        platform::Ref<platform::Label> text{};  // the caption
    };

    UIButton() = default;
    void Configure(const Settings& settings);

    // The caption label, or null.
    platform::Label* Text() const;
    // The clicked button, once per click, to every current subscriber.
    platform::Observable<UIButton*>& OnClickButtonObserver() { return _onClickButton; }

    void OnPointerDown();
    void OnPointerUp();
    void OnClickButton();

    void BindTo(platform::Button& button);

private:
    Settings _settings;
    platform::Subject<UIButton*> _onClickButton;
};

}  // namespace ui
