#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/ParticleSystem.h"

namespace toolkit {

// Switches an object off (or destroys it) once its particle effect has finished: no longer
// emitting and no particle left, sub-systems included. A looping effect never finishes.
class KivAutoDisableParticle : public platform::Component {
public:
    // Designer data.
    struct Settings {
        // The object to switch off; this component's own object when left empty at start.
        platform::Ref<platform::GameObject> disableTargetObject{};
        // The effect to watch; the first one on this object or its active descendants when
        // left empty at start.
        platform::Ref<platform::ParticleSystem> targetParticle{};
        bool isDestroy = false;  // destroy the target object instead of deactivating it
    };
    // Scene and prefab building only.
    void Configure(const Settings& settings) { _settings = settings; }

    // The two references are also read and write properties for code.
    platform::GameObject* DisableTargetObject() const {
        return _settings.disableTargetObject.Get();
    }
    void SetDisableTargetObject(platform::GameObject* target) {
        _settings.disableTargetObject = target;
    }
    platform::ParticleSystem* TargetParticle() const { return _settings.targetParticle.Get(); }
    void SetTargetParticle(platform::ParticleSystem* particle) {
        _settings.targetParticle = particle;
    }

    // True when the target object is missing or not active itself.
    bool IsEnd() const;

protected:
    void Start() override;
    void Update() override;

private:
    Settings _settings;
};

}  // namespace toolkit
