/*
 * Places the attack at its point, then lets one running timer end first its volume and later the
 * whole object.
 */
#include "game/stage/AttackActorBlast.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace game {

void AttackActorBlast::Configure(Settings settings) {
    _settings = std::move(settings);
    SetCollisionAttribute(_settings.attackCollisionAttribute);
}

void AttackActorBlast::OnStart(const platform::Vector3& position,
                               platform::Transform* /*targetTransform*/) {
    transform().SetPosition(position);
}

void AttackActorBlast::Update() {
    _timer += platform::Time::DeltaTime();
    // With frames of 0.04 s the timer reads 0.04, 0.08, 0.12, so the volume goes off in the third
    // update.
    if (_timer > VolumeSeconds) {
        if (platform::GameObject* collisionRoot = _settings.collisionRoot.Get()) {
            collisionRoot->SetActive(false);
        }
    }
    if (_timer > LifeSeconds) {
        platform::Destroy(&gameObject());
    }
}

}  // namespace game
