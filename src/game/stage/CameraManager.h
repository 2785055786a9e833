#pragma once

#include <cstdint>

#include "game/flow/InGameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "toolkit/KivSimpleStateMachine.h"

namespace platform {
class Camera;
}

namespace game {

class ShakeableTransform;

// Trails the main player from behind at a fixed height and keeps it in view, once per frame
// after every update; shakes on demand through its shaker.
class CameraManager final : public game::InGameManager {
public:
    // Only Move has behaviour: in Fix and Zoom the camera stays where it is.
    enum class EState : int32_t {
        Move = 0,
        Fix = 1,
        Zoom = 2,
    };

    struct Settings {
        platform::Ref<platform::Camera> camera{};    // the camera that is moved
        platform::Ref<ShakeableTransform> shaker{};  // fed by SetCameraShake; may be missing
        // Y: the camera's world height. Z: signed distance along the target's facing
        // (negative is behind). X takes no part.
        platform::Vector3 positionOffset{0.0f, 0.0f, 0.0f};
    };
    // Scene building only.
    void Configure(Settings settings) { _settings = std::move(settings); }

    // Asks for a depth texture, takes the main player as the target and returns to Move when
    // play begins.
    void OnInitialize(InGameScene& inGameScene) override;

    const platform::Vector3& PositionOffset() const { return _settings.positionOffset; }
    void SetPositionOffset(const platform::Vector3& offset) { _settings.positionOffset = offset; }
    // Adds `power` to the shaker's trauma (kept within 0 to 1).
    void SetCameraShake(float power);
    void SetCameraState(EState state) { _state.ChangeState(state); }
    EState CameraState() const { return _state.CurrentState(); }

protected:
    void LateUpdate() override;

private:
    Settings _settings;
    platform::Ref<platform::GameObject> _target;  // the main player's object
    toolkit::KivSimpleStateMachine<EState> _state;
};

}  // namespace game
