#pragma once

#include "platform/core/Component.h"
#include "platform/render/Color.h"

namespace platform {

class RenderSystem;

// A directional light shining along its object's forward (+Z) axis, like the sun: same
// direction and strength everywhere. The render system lights the scene with the first enabled
// one; without any, surfaces get only the ambient light.
class Light final : public Component {
public:
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    float Intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Color _color = Color::White();
    float _intensity = 1.0f;
    RenderSystem* _system = nullptr;  // set while registered
};

}  // namespace platform
