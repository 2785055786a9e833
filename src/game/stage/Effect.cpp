/*
 * Places a one-shot effect and ages it until it is destroyed. Show sets the position, target and
 * variant; LateUpdate then copies the target's position, not its rotation. If the target goes
 * away, the effect stays at the last place copied and still expires on time.
 */
#include "game/stage/Effect.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"
#include "toolkit/KivObjectHolder.h"

namespace game {

void Effect::Show(const platform::Vector3& position, platform::Transform* targetTransform,
                  int32_t index) {
    transform().SetPosition(position);
    _targetTransform = targetTransform;
    if (toolkit::KivObjectHolder* variants = _settings.effectObjects.Get()) {
        variants->SetActivateOnlyOne(index);
    }
    _timer = 0.0f;
}

// After every frame update, so that it follows where its target went this frame.
void Effect::LateUpdate() {
    if (platform::Transform* target = _targetTransform.Get()) {
        transform().SetPosition(target->Position());
    }
    _timer += platform::Time::DeltaTime();
    if (_timer > _settings.time) {
        platform::Destroy(&gameObject());
    }
}

}  // namespace game
