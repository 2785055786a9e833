#include "toolkit/KivAutoDisableParticle.h"

namespace toolkit {

bool KivAutoDisableParticle::IsEnd() const {
    const platform::GameObject* target = _disableTargetObject.Get();
    return target == nullptr || !target->ActiveSelf();
}

void KivAutoDisableParticle::Start() {
    if (!_disableTargetObject) {
        _disableTargetObject = &gameObject();
    }
    if (!_targetParticle) {
        _targetParticle = gameObject().GetComponentInChildren<platform::ParticleSystem>();
    }
}

void KivAutoDisableParticle::Update() {
    platform::GameObject* target = _disableTargetObject.Get();
    if (target == nullptr || !target->ActiveSelf()) {
        return;
    }
    const platform::ParticleSystem* particle = _targetParticle.Get();
    if (particle == nullptr || particle->IsAlive(true) || particle->ParticleCount() > 0) {
        return;
    }
    if (_isDestroy) {
        platform::Destroy(target);
    } else {
        target->SetActive(false);
    }
}

}  // namespace toolkit
