#include "game/stage/CameraPosZScaler.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/ui/Screen.h"

namespace game {

// A scene builder configures the component right after adding it, so that is when it is
// created as far as its values go.
void CameraPosZScaler::Configure(Settings settings) {
    _settings = std::move(settings);
    _currentAspect = 0.0f;
    if (_awake) {
        UpdateOrthographicSize();
    }
}

void CameraPosZScaler::Awake() {
    _awake = true;
    UpdateOrthographicSize();
}

// Nothing happens here unless the screen took another shape since the component was created.
void CameraPosZScaler::Start() {
    UpdateOrthographicSize();
}

void CameraPosZScaler::Update() {
    if (_settings.isAlwaysUpdate) {
        UpdateOrthographicSize();
    }
}

void CameraPosZScaler::UpdateOrthographicSize() {
    if (platform::Screen::Width() <= 0 || platform::Screen::Height() <= 0) {
        return;  // no screen yet: nothing to fit
    }
    const float aspect = static_cast<float>(platform::Screen::Height()) /
                         static_cast<float>(platform::Screen::Width());
    if (platform::Mathf::Approximately(aspect, _currentAspect)) {
        return;
    }
    _currentAspect = aspect;
    if (!_settings.camera) {
        _settings.camera = gameObject().GetComponent<platform::Camera>();
    }
    platform::Camera* camera = _settings.camera.Get();
    if (camera == nullptr) {
        return;
    }
    const float length = std::max(
        _settings.baseLength * (_currentAspect / (_settings.baseHeight / _settings.baseWidth)),
        _settings.baseLength);
    camera->transform().SetLocalPosition(platform::Vec3::Normalized(_settings.cameraVec) * length +
                                         _settings.cameraOffset);
}

}  // namespace game
