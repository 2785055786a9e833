#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

namespace platform {
class ParticleSystem;
}

namespace toolkit {
class KivObjectHolder;
}

namespace game {

// A one-shot visual effect: it shows one of its variants, stays glued to a transform if given
// one, and destroys itself at the first frame in which its age exceeds its lifetime. Its age
// counts from its creation, or from the last Show; an effect placed in a scene by hand expires
// the same way.
class Effect final : public platform::Component {
public:
    struct Settings {
        float time = 1.0f;  // lifetime in seconds
        platform::Ref<platform::ParticleSystem> mainParticle{};
        platform::Ref<toolkit::KivObjectHolder> effectObjects{};  // variants; may be missing
    };

    // Prefab building only.
    void Configure(Settings settings) { _settings = std::move(settings); }

    // Places the effect, shows only variant `index` (none for an index outside the variants),
    // follows `targetTransform` while it lives (null: stays put) and starts its age again.
    void Show(const platform::Vector3& position, platform::Transform* targetTransform,
              int32_t index);

    platform::ParticleSystem* MainParticle() const { return _settings.mainParticle.Get(); }
    float Timer() const { return _timer; }

protected:
    void LateUpdate() override;

private:
    Settings _settings;
    platform::Ref<platform::Transform> _targetTransform;
    float _timer = 0.0f;
};

}  // namespace game
