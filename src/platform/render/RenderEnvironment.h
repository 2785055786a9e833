#pragma once

#include "platform/core/Component.h"
#include "platform/render/Color.h"

namespace platform {

class RenderSystem;

// The air and sky of a scene: distance fog that fades surfaces towards the fog colour, and a
// sky drawn behind everything as a gradient from the horizon colour up to the top colour. The
// scene builder adds one to the scene; every camera then draws with the first enabled one, in
// place of its plain background colour, and it goes with its scene. Without one the cameras
// clear to their background colour and nothing is fogged.
class RenderEnvironment final : public Component {
public:
    struct Settings {
        bool fog = true;
        // Usually the sky's horizon colour, so that far things melt into the sky.
        Color fogColor{0.62f, 0.70f, 0.80f, 1.0f};
        // Distances from the camera, in world units: no fog nearer than fogStart, full fog
        // from fogEnd on, linear between. An end at or before the start fogs nothing.
        float fogStart = 25.0f;
        float fogEnd = 110.0f;

        bool sky = true;
        Color skyTopColor{0.20f, 0.36f, 0.62f, 1.0f};
        Color skyHorizonColor{0.62f, 0.70f, 0.80f, 1.0f};
        // Below the horizon (seen only where no ground covers it).
        Color skyGroundColor{0.30f, 0.32f, 0.34f, 1.0f};
        // Degrees above the horizon where the gradient reaches the top colour; a camera
        // behind the player sees the sky only a few tens of degrees up.
        float skyTopElevation = 35.0f;
    };

    RenderEnvironment() = default;
    explicit RenderEnvironment(Settings settings) : _settings(settings) {}

    const Settings& GetSettings() const { return _settings; }
    void Configure(const Settings& settings) { _settings = settings; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Settings _settings;
    RenderSystem* _system = nullptr;  // set while registered
};

}  // namespace platform
