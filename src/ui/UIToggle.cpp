#include "ui/UIToggle.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Toggle.h"

namespace ui {

void UIToggle::Configure(const Settings& settings) {
    _settings = settings;
    if (platform::Toggle* toggle = Toggle()) {
        toggle->OnValueChangedObserver().Subscribe(*this,
                                                   [this](bool isOn) { OnValueChanged(isOn); });
        SetDisplay(toggle->IsOn());
    }
}

void UIToggle::SetDisplay(bool isOn) {
    if (_settings.toggleOnRoot) {
        _settings.toggleOnRoot->SetActive(isOn);
    }
    if (_settings.toggleOffRoot) {
        _settings.toggleOffRoot->SetActive(!isOn);
    }
}

// The toolkit's value is read back rather than taken from the event: a subscriber may have
// changed it again meanwhile.
void UIToggle::OnValueChanged(bool /*dummy*/) {
    _onValueChangedSubject.OnNext(this);
    if (platform::Toggle* toggle = Toggle()) {
        SetDisplay(toggle->IsOn());
    }
}

}  // namespace ui
