#pragma once

#include <cstdint>
#include <optional>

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
// after every update; shakes on demand through its shaker. From the clear on it can take a view
// of its own for the goal run and the win (Settings::clearView).
class CameraManager final : public game::InGameManager {
public:
    // Only Move has behaviour: in Fix and Zoom the camera stays where it is.
    enum class EState : int32_t {
        Move = 0,
        Fix = 1,
        Zoom = 2,
    };

    // The view from the clear on. The runner runs on through the goal gate with the camera
    // behind it, and the win then pulls the camera in to half its offset: at the play height
    // the camera would pass through the gate's banner (a slab across the middle of the screen),
    // and pulled in while looking at the runner's feet it would cut off the cheering runner's
    // head and raised arms. So, over `seconds` from the clear, the camera sinks to `height`
    // (which then holds, whatever the offset's height does) and raises its aim from the
    // runner's feet to `lookHeight` above them. The offset's distance still applies.
    struct ClearView {
        float height = 2.4f;      // under the goal banner's lower edge, 3.2 above the road
        float lookHeight = 0.1f;  // the cheering runner stands above the clear panel, hands in view
        float seconds = 0.5f;
    };

    struct Settings {
        platform::Ref<platform::Camera> camera{};    // the camera that is moved
        platform::Ref<ShakeableTransform> shaker{};  // fed by SetCameraShake; may be missing
        // Y: the camera's world height. Z: signed distance along the target's facing
        // (negative is behind). X takes no part.
        platform::Vector3 positionOffset{0.0f, 0.0f, 0.0f};
        // None: the camera keeps the play view to the end, the offset's height and the
        // runner's feet.
        std::optional<ClearView> clearView = ClearView{};
    };
    // Scene building only.
    void Configure(Settings settings) { _settings = std::move(settings); }

    // Asks for a depth texture, takes the main player as the target, returns to Move when play
    // begins and turns to the clear view at the clear.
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
    std::optional<float> _sinceClear;  // game seconds since the clear; none before it
};

}  // namespace game
