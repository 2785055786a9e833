#pragma once

#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/ui/PointerClickHandler.h"
#include "platform/ui/Selectable.h"

namespace platform {

// An on/off switch. A click flips it while it is interactable. Every change of the value, by a
// click or by SetIsOn, is published with the new value; setting the value it already has
// publishes nothing.
class Toggle final : public Selectable, public PointerClickHandler {
public:
    Toggle() = default;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool isOn);
    // Changes the value without publishing (scene building).
    void SetIsOnWithoutNotify(bool isOn) { _isOn = isOn; }

    Observable<bool>& OnValueChangedObserver() { return _onValueChanged; }

    void OnPointerClick(const PointerEventData& eventData) override;

private:
    Subject<bool> _onValueChanged;
    bool _isOn = false;
};

}  // namespace platform
