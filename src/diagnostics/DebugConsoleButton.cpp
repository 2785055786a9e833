/*
 * Ties a console button to one game object and one action. Setup stores both and labels the
 * button, a push runs the action, and the late update deactivates the button once the target is
 * gone.
 */
#include "diagnostics/DebugConsoleButton.h"

#include "platform/render/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace diagnostics {

void DebugConsoleButton::Setup(platform::GameObject* targetObject, const std::string& buttonText,
                               std::function<void(DebugConsoleButton&)> onPushButton) {
    _targetObject = targetObject;
    _onPushButtonAction = std::move(onPushButton);
    if (_settings.buttonText) {
        _settings.buttonText->SetText(buttonText);
    }
    if (_settings.buttonImage) {
        _settings.buttonImage->SetColor(platform::Color::White());
    }
}

void DebugConsoleButton::OnPushButton() {
    if (_onPushButtonAction) {
        _onPushButtonAction(*this);
    }
}

void DebugConsoleButton::LateUpdate() {
    // A button that was never set up has no target either, so it is switched off here too.
    if (!_targetObject) {
        _targetObject.Reset();
        gameObject().SetActive(false);
    }
}

}  // namespace diagnostics
