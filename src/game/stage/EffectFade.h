#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace platform {
class Material;
}

namespace game {

// Fades a flash, a bolt or a blast out after it appears: from each enable on, after `delay`
// seconds the alpha of the renderers on its object and its descendants runs from full to nothing
// over `duration` seconds while the object grows from its scale to `endScale` times it; then the
// object switches itself off. The renderers get their own material instances, so copies fade
// independently.
class EffectFade final : public platform::Component {
public:
    struct Settings {
        float delay = 0.0f;
        float duration = 0.3f;
        float endScale = 1.0f;
    };

    // Prefab building only.
    void Configure(Settings settings) { _settings = settings; }

    float Age() const { return _age; }

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Apply(float progress);

    Settings _settings;
    std::vector<std::shared_ptr<platform::Material>> _materials;  // this object's renderers' own
    std::vector<float> _alphas;  // each material's alpha at full strength
    platform::Vector3 _baseScale{1.0f};
    float _age = 0.0f;
};

}  // namespace game
