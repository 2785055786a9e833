#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"

namespace platform {
class GameObject;
class Toggle;
}  // namespace platform

namespace ui {

// An on/off switch that shows one of two objects for its value and publishes itself after every
// change of the value. Subscribers run before the two objects switch, and read the new value
// from Toggle.
class UIToggle final : public platform::Component {
public:
    struct Settings {
        platform::Ref<platform::Toggle> toggle{};             // required: holds the value
        platform::Ref<platform::GameObject> toggleOnRoot{};   // required: shown while on
        platform::Ref<platform::GameObject> toggleOffRoot{};  // required: shown while off
    };

    UIToggle() = default;
    // Listens to the toggle for this component's lifetime and shows its current value.
    void Configure(const Settings& settings);

    platform::Toggle* Toggle() const { return _settings.toggle.Get(); }
    platform::Observable<UIToggle*>& OnValueChangedObserver() { return _onValueChangedSubject; }

private:
    void SetDisplay(bool isOn);
    void OnValueChanged(bool dummy);

    Settings _settings;
    platform::Subject<UIToggle*> _onValueChangedSubject;
};

}  // namespace ui
