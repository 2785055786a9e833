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
    // The object to switch off; this component's own object when left empty at start.
    platform::GameObject* DisableTargetObject() const { return _disableTargetObject.Get(); }
    void SetDisableTargetObject(platform::GameObject* target) { _disableTargetObject = target; }
    // The effect to watch; the first one on this object or its active descendants when left
    // empty at start.
    platform::ParticleSystem* TargetParticle() const { return _targetParticle.Get(); }
    void SetTargetParticle(platform::ParticleSystem* particle) { _targetParticle = particle; }
    // Designer setting: destroy the target object instead of deactivating it.
    void SetIsDestroy(bool isDestroy) { _isDestroy = isDestroy; }

    // True when the target object is missing or not active itself.
    bool IsEnd() const;

protected:
    void Start() override;
    void Update() override;

private:
    platform::Ref<platform::GameObject> _disableTargetObject;
    platform::Ref<platform::ParticleSystem> _targetParticle;
    bool _isDestroy = false;
};

}  // namespace toolkit
