#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Animator;
class GameObject;
}  // namespace platform

namespace ui {

class UIButton;

// What the retry and settings panels share. The content root starts inactive; Show activates it,
// marks the panel shown, sets "IsIn" and plays "In" from its start; Hide marks it hidden and
// clears "IsIn", and the root stays active until the animator enters the state "Hide" (the end
// of the closing animation), which deactivates it. A missing animator skips the animation steps.
class PopupView : public platform::Component {
public:
    static constexpr const char* InState = "In";
    static constexpr const char* HideState = "Hide";

    struct Settings {
        platform::Ref<platform::GameObject> root{};    // required
        platform::Ref<platform::Animator> animator{};  // states "In", "Loop", "Hide"; "IsIn"
        platform::Ref<UIButton> closeButton{};
    };

    UIButton* CloseButton() const { return _settings.closeButton.Get(); }
    // True between Show and Hide.
    bool IsShow() const { return _isShow; }

    void Show();
    void Hide();

protected:
    PopupView() = default;

    // Listens to the animator's state entries for this view's lifetime, then deactivates the
    // root. Called once, by the derived view's Configure.
    void ConfigurePopup(const Settings& settings);

private:
    Settings _settings;
    bool _isShow = false;
};

}  // namespace ui
