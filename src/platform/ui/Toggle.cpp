/*
 * Holds a switch state; clicks go through the same setter as code, which stores before it
 * publishes.
 */
#include "platform/ui/Toggle.h"

namespace platform {

void Toggle::SetIsOn(bool isOn) {
    if (isOn == _isOn) {
        return;
    }
    _isOn = isOn;
    _onValueChanged.OnNext(isOn);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractive()) {
        SetIsOn(!_isOn);
    }
}

}  // namespace platform
