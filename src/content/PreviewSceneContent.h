#pragma once

namespace platform {
class Scene;
}

namespace content {

// A scene outside the level sequence that shows every stage template at once, as the camera
// behind the runner sees a level: the player, zombies (one of them dead), drum cans, the goal,
// the aiming marker, buildings along the road, and the attacks and effects, which fire again
// every 2.5 seconds. 0.8 s into each cycle all of them are on show together (48 frames at 60
// frames a second).
inline constexpr const char* PreviewSceneName = "Preview";

// Where the pieces that a look can be checked by stand, in world space.
struct PreviewLayout {
    static constexpr float PlayerX = 0.0f, PlayerZ = 0.0f;
    static constexpr float ZombieX = 1.4f, ZombieZ = 6.5f;
    static constexpr float CanX = 2.4f, CanZ = 8.5f;
    static constexpr float ShowcaseSeconds = 0.8f;
};

void BuildPreviewScene(platform::Scene& scene);

}  // namespace content
