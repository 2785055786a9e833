#pragma once

#include <optional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace platform {
class Camera;
}

namespace game {

class EnemyActor;

// Where a finger on the screen aims the player's attacks. The pick ray from the camera through
// the finger meets the ground behind a zombie's body, not under it, so a finger on a live
// zombie's body (its hit volume, widened by a fingertip's width on the screen) aims at that
// zombie's feet instead; of several such zombies, the one nearest to the camera. Elsewhere the
// aim is where the ray meets the ground.
class AimPicker {
public:
    struct Settings {
        bool aimAtTouchedZombie = true;  // false: the ground point alone
        // How far beside a zombie's body a finger still touches it, as a fraction of the
        // screen's height: about a fingertip on a phone.
        float fingertipTolerance = 0.015f;
    };

    struct Aim {
        platform::Vector3 point{0.0f};
        EnemyActor* zombie = nullptr;  // the zombie touched; null for a ground point
    };

    // The aim of a finger at `screen` (pixels), or none when the ray meets neither the ground
    // (the layer "Ground", within `rayDistance`) nor a zombie's body.
    static std::optional<Aim> Pick(const platform::Camera& camera, const platform::Vector2& screen,
                                   const std::vector<platform::Ref<EnemyActor>>& zombies,
                                   const Settings& settings, float rayDistance);
};

}  // namespace game
