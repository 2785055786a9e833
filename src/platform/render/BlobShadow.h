#pragma once

#include <cstddef>

#include "platform/core/Component.h"

namespace platform {

class RenderSystem;

// A soft dark disc on the ground under its object: the cheap contact shadow of a character or a
// can. The disc lies flat at the ground height right under the object's position, darkest at
// its centre and fading to nothing at its rim; as the object rises above where it stands the
// disc shrinks (to half its size) and fades, and it is gone `fadeHeight` higher up. Every blob
// shadow in view of a camera is drawn in one instanced draw call, after the opaque surfaces
// and before transparent ones; headless, they are culled and counted like renderers.
class BlobShadow final : public Component {
public:
    struct Settings {
        float radius = 0.5f;        // world units, at the ground; times the object's X scale
        float opacity = 0.6f;       // darkness at the centre: 0 invisible, 1 black
        float groundHeight = 0.0f;  // world Y of the ground the disc lies on
        // How high the object's position is above the ground while it stands on it: 0 for an
        // object whose origin is at its feet, half its height for one centred on its middle.
        float pivotHeight = 0.0f;
        float fadeHeight = 4.0f;  // rise above standing where the disc is gone; 0: never fades
        float softness = 0.6f;    // share of the radius over which the rim fades out (0..1)
    };

    BlobShadow() = default;
    explicit BlobShadow(Settings settings) : _settings(settings) {}

    const Settings& GetSettings() const { return _settings; }
    void Configure(const Settings& settings) { _settings = settings; }

    // True when a camera had the disc in view in the last rendered frame.
    bool IsVisible() const { return _isVisible; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;

    Settings _settings;
    bool _isVisible = false;
    RenderSystem* _system = nullptr;  // set while registered
    std::size_t _registryIndex = 0;
};

}  // namespace platform
