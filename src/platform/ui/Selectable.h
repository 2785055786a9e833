#pragma once

#include "platform/core/Component.h"

namespace platform {

// Base of the UI controls (buttons, toggles, sliders). A control that is not interactable
// ignores the pointer but still blocks it: its graphic keeps catching what falls on it.
class Selectable : public Component {
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

protected:
    Selectable() = default;
    // Interactable, enabled and on an active object.
    bool IsInteractive() const { return _interactable && IsActiveAndEnabled(); }

private:
    bool _interactable = true;
};

}  // namespace platform
