#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace platform {
class Camera;
}

namespace game {

// Pulls a camera back along a fixed direction on screens taller than the reference shape, so
// that the same width of the world stays in view; at the reference shape and on wider screens
// the camera stays at the base distance. It places the camera as soon as it is created (and
// configured), checks again when it starts, and each frame when told to always update, but only
// when the screen's shape has changed since.
class CameraPosZScaler final : public platform::Component {
public:
    struct Settings {
        float baseWidth = 1080.0f;  // the reference screen, in pixels
        float baseHeight = 1920.0f;
        bool isAlwaysUpdate = false;                       // re-evaluate every frame
        platform::Vector3 cameraOffset{0.0f, 0.0f, 0.0f};  // added to the computed position
        platform::Vector3 cameraVec{0.0f, 0.0f, -1.0f};    // direction of placement; normalised
        float baseLength = 4.0f;  // distance at the reference shape and on wider screens
        platform::Ref<platform::Camera> camera{};  // the camera on this object when not set
    };
    // Scene building, and a designer's change of values: the camera is placed again at once
    // (once the component is awake), whatever the screen's shape.
    void Configure(Settings settings);

    float CurrentAspect() const { return _currentAspect; }  // height over width last applied

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void UpdateOrthographicSize();

    Settings _settings;
    float _currentAspect = 0.0f;
    bool _awake = false;
};

}  // namespace game
