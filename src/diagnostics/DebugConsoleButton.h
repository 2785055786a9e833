#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform {
class Image;
class Label;
}  // namespace platform

namespace diagnostics {

// A button of the debug console's button panel that acts for some object of the game; it
// switches itself off once that object is gone.
class DebugConsoleButton final : public platform::Component {
public:
    struct Settings {
        platform::Ref<platform::Label> buttonText{};
        platform::Ref<platform::Image> buttonImage{};
    };
    // Prefab building only.
    void Configure(Settings settings) { _settings = std::move(settings); }

    platform::Label* ButtonText() const { return _settings.buttonText.Get(); }
    platform::Image* ButtonImage() const { return _settings.buttonImage.Get(); }

    void Setup(platform::GameObject* targetObject, const std::string& buttonText,
               std::function<void(DebugConsoleButton&)> onPushButton);
    // Runs the action given to Setup, if any.
    void OnPushButton();

protected:
    void LateUpdate() override;

private:
    Settings _settings;
    platform::Ref<platform::GameObject> _targetObject;
    std::function<void(DebugConsoleButton&)> _onPushButtonAction;
};

}  // namespace diagnostics
