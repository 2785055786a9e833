/*
 * Watches a particle effect each frame and deactivates or destroys a target object when it ends.
 * Start fills in whichever references were left empty, and Update works from them.
 */
#include "toolkit/KivAutoDisableParticle.h"

namespace toolkit {

// Also true before Start has run if no target was configured.
bool KivAutoDisableParticle::IsEnd() const {
    const platform::GameObject* target = _settings.disableTargetObject.Get();
    return target == nullptr || !target->ActiveSelf();
}

void KivAutoDisableParticle::Start() {
    if (!_settings.disableTargetObject) {
        _settings.disableTargetObject = &gameObject();
    }
    if (!_settings.targetParticle) {
        _settings.targetParticle = gameObject().GetComponentInChildren<platform::ParticleSystem>();
    }
}

void KivAutoDisableParticle::Update() {
    platform::GameObject* target = _settings.disableTargetObject.Get();
    // A target already off is left alone; if it is activated again, watching resumes.
    if (target == nullptr || !target->ActiveSelf()) {
        return;
    }
    const platform::ParticleSystem* particle = _settings.targetParticle.Get();
    // With no effect to watch, the target is never switched off. Otherwise both tests must agree
    // that nothing is left.
    if (particle == nullptr || particle->IsAlive(true) || particle->ParticleCount() > 0) {
        return;
    }
    if (_settings.isDestroy) {
        platform::Destroy(target);
    } else {
        target->SetActive(false);
    }
}

}  // namespace toolkit
