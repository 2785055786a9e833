#include "game/stage/AttackActorMeteor.h"

#include "audio/KivSoundManager.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"

namespace game {

void AttackActorMeteor::Configure(Settings settings) {
    _settings = std::move(settings);
    SetCollisionAttribute(_settings.attackCollisionAttribute);
}

void AttackActorMeteor::OnStart(const platform::Vector3& position,
                                platform::Transform* /*targetTransform*/) {
    transform().SetPosition(position);
    SetActive(_settings.effectFireball, false);
    SetActive(_settings.effectExplosion, false);
    SetActive(_settings.collisionRoot, false);
}

void AttackActorMeteor::Update() {
    switch (_state.CurrentState()) {
        case EState::Awake:
            StartFall();
            _state.NextState();
            break;
        case EState::WaitFireball:
            break;  // the fall's completion moves on
        case EState::Explosion:
            Explode();
            _state.NextState();
            break;
        case EState::WaitCollision:
            _state.UpdateStateTimer(-1.0f, -1.0f);
            if (_state.StateTimer() > VolumeSeconds) {
                SetActive(_settings.collisionRoot, false);
                _state.NextState();
            }
            break;
        default:  // End
            _state.UpdateStateTimer(-1.0f, -1.0f);
            if (_state.StateTimer() > LifeSeconds) {
                platform::Destroy(&gameObject());
            }
            break;
    }
}

// The fireball starts high above the target, off by whole units on X and Z so that not every
// meteor falls plumb, and always lands exactly on the target.
void AttackActorMeteor::StartFall() {
    platform::GameObject* fireball = _settings.effectFireball.Get();
    if (fireball == nullptr) {
        // Nothing to watch fall: explode at the next frame update.
        _state.NextState();
        return;
    }
    fireball->SetActive(true);
    const platform::Vector3 target = transform().Position();
    const auto dx = static_cast<float>(platform::Random::Range(-2, 2));
    const auto dz = static_cast<float>(platform::Random::Range(-2, 2));
    fireball->transform().SetPosition(target + platform::Vector3{dx, FallHeight, dz});
    // The tween belongs to the fireball, so it goes with the attack.
    platform::Tween::Move(fireball->transform(), target, FallSeconds).OnComplete([this] {
        _state.NextState();
    });
}

void AttackActorMeteor::Explode() {
    audio::KivSoundManager::PlaySE(ExplosionSoundId, false, 1.0f);
    SetActive(_settings.effectExplosion, true);
    SetActive(_settings.collisionRoot, true);
}

void AttackActorMeteor::SetActive(const platform::Ref<platform::GameObject>& object, bool active) {
    if (platform::GameObject* target = object.Get()) {
        target->SetActive(active);
    }
}

}  // namespace game
