/*
 * Steps buttons through their phases from an on/off signal and answers queries from the stored
 * phase. UpdateButtonState should run once per button and frame, as a second call with the signal
 * on would already turn Down into On. SetButtonState writes a phase directly, without the steps.
 */
#include "toolkit/KivGameInput.h"

#include <cstddef>

#include "toolkit/KivCollectionUtility.h"

namespace toolkit {

KivGameInput::KivGameInput() {
    // The array has no initializer in the class, so its phases must be set before the first read.
    KivCollectionUtility::Overwrite(_buttonStates, eButtonState::None);
}

KivGameInput::eButtonState KivGameInput::GetButtonState(eButton button) const {
    return KivCollectionUtility::GetItemSafety(_buttonStates, button);
}

bool KivGameInput::GetButtonDown(eButton button) const {
    return GetButtonState(button) == eButtonState::Down;
}

bool KivGameInput::GetButton(eButton button) const {
    const eButtonState state = GetButtonState(button);
    return state == eButtonState::Down || state == eButtonState::On;
}

bool KivGameInput::GetButtonOn(eButton button) const {
    return GetButtonState(button) == eButtonState::On;
}

bool KivGameInput::GetButtonUp(eButton button) const {
    return GetButtonState(button) == eButtonState::Up;
}

void KivGameInput::SetButtonState(eButton button, eButtonState state) {
    if (KivCollectionUtility::CheckArray(_buttonStates, button)) {
        _buttonStates[static_cast<std::size_t>(button)] = state;
    }
}

void KivGameInput::UpdateButtonState(eButton button, bool isOn) {
    if (!KivCollectionUtility::CheckArray(_buttonStates, button)) {
        return;
    }
    eButtonState& state = _buttonStates[static_cast<std::size_t>(button)];
    switch (state) {
        case eButtonState::None:
        // Up counts as released, so a quick new press goes straight to Down. From None, the
        // signals on, on, off, off give Down, On, Up, None.
        case eButtonState::Up:
            state = isOn ? eButtonState::Down : eButtonState::None;
            break;
        case eButtonState::Down:
        // A press lasting a single update still passes through Up, so its release is reported too.
        case eButtonState::On:
            state = isOn ? eButtonState::On : eButtonState::Up;
            break;
        default:
            break;  // a value outside the four phases is left as it is
    }
}

}  // namespace toolkit
