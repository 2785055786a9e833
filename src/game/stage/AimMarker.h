#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace platform {
class Transform;
}

namespace game {

// The look of the aiming marker: a ring on the ground as wide as the selected attack's blast,
// and a beacon standing over the aim point, tall enough to be seen above the finger that hides
// the ring. It shows one of two looks: safe, or danger when the strike would reach the runner
// (each look its own colour and its own shapes, so that it reads without colour too).
class AimMarker final : public platform::Component {
public:
    struct Settings {
        // Scaled so that a radius of 1 in its own space becomes the blast's radius.
        platform::Ref<platform::Transform> reach{};
        std::vector<platform::Ref<platform::GameObject>> safeParts{};
        std::vector<platform::Ref<platform::GameObject>> dangerParts{};
    };

    // Prefab building only.
    void Configure(Settings settings);

    // Shows the blast's `radius` and whether it would reach the runner.
    void SetLook(float radius, bool danger);
    bool IsDanger() const { return _danger; }
    float Radius() const { return _radius; }

private:
    Settings _settings;
    float _radius = 1.0f;
    bool _danger = false;
};

}  // namespace game
