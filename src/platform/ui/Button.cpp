/*
 * Turns pointer callbacks into press, release and click notifications, using a count so that a
 * release is published only for an earlier press.
 */
#include "platform/ui/Button.h"

namespace platform {

void Button::OnPointerDown(const PointerEventData&) {
    if (!IsInteractive()) {
        return;
    }
    ++_pressCount;
    _onPress.OnNext(Unit{});
}

void Button::OnPointerUp(const PointerEventData&) {
    if (_pressCount == 0) {
        return;
    }
    // Lowered before publishing, so a subscriber already sees IsPressed without this pointer.
    --_pressCount;
    _onRelease.OnNext(Unit{});
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractive()) {
        _onClick.OnNext(Unit{});
    }
}

}  // namespace platform
