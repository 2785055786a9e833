#include "game/stage/EnemyActor.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "game/player/ActorBody.h"
#include "game/player/PlayerActor.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/BlobShadow.h"
#include "toolkit/KivCollisionObserver.h"
#include "toolkit/KivTriggerObserver.h"

namespace game {

namespace {
// Closer than this on the ground plane, the zombie holds still rather than jitter on the spot.
constexpr float StopDistance = 0.5f;
// Within this distance of a dead player, the zombie bites.
constexpr float BiteDistance = 4.0f;
}  // namespace

class EnemyActor::WaitState final : public StateMachine::State {
protected:
    void Enter() override { ActorBody::Play(Context()->_settings.animator.Get(), "ZombieRun"); }
};

class EnemyActor::MoveState final : public StateMachine::State {
protected:
    void Enter() override { ActorBody::Play(Context()->_settings.animator.Get(), "ZombieRun"); }
    void Update() override {
        Context()->UpdateMove();
        Context()->UpdateBite();
    }
};

class EnemyActor::DeadState final : public StateMachine::State {
protected:
    void Enter() override {
        EnemyActor& enemy = *Context();
        if (platform::CharacterController* controller = enemy._settings.characterController.Get()) {
            controller->SetEnabled(false);
        }
        enemy.SetDeadMaterial();
        ActorBody::Play(enemy._settings.animator.Get(), "Death");
        enemy._deadTime = 0.0f;
        if (const platform::GameObject* body = enemy._settings.characterRoot.Get()) {
            enemy._deadBodyPosition = body->transform().LocalPosition();
        }
        if (const platform::BlobShadow* shadow = enemy._settings.shadow.Get()) {
            enemy._deadShadowOpacity = shadow->GetSettings().opacity;
        }
    }
    void Update() override { Context()->UpdateDeadBody(); }
};

EnemyActor::EnemyActor() = default;
EnemyActor::~EnemyActor() = default;

void EnemyActor::Configure(Settings settings) {
    _settings = std::move(settings);
    _moveSpeed.SetValue(_settings.moveSpeed);
}

void EnemyActor::Initialize() {
    StateMachine& state = _state.Create(this);
    state.AddAnyTransition<WaitState>(EState::Wait);
    state.AddAnyTransition<MoveState>(EState::Move);
    state.AddAnyTransition<DeadState>(EState::Dead);
    state.SetStartState<WaitState>();
    // Only wakes and deaths are sent, and a wake is never sent to the dead (SetMove): the last
    // word of a frame is the one that counts, so a death is never lost behind a wake.
    state.SetAllowRetransition(true);
}

void EnemyActor::SetMove(PlayerActor* targetPlayer) {
    if (IsDead()) {
        return;
    }
    _targetPlayer = targetPlayer;
    SendEvent(EState::Move);
}

// The machine lets a later event replace a pending one (Initialize), so Dead is taken even
// behind a wake of the same frame; the death is published only once it has been taken, and is
// then never taken again, so the kill is counted exactly once.
void EnemyActor::SetDead() {
    if (IsDead()) {
        return;
    }
    SendEvent(EState::Dead);
    if (IsDead()) {
        _onDeadSubject.OnNext(this);
    }
}

void EnemyActor::SetDeadMaterial() {
    ActorBody::Darken(_settings.characterRoot.Get());
}

void EnemyActor::Update() {
    _state.Update();
}

// Straight at the target over the ground: height differences never tilt the chase. At speed 0
// the zombie still turns to face its target.
void EnemyActor::UpdateMove() {
    PlayerActor* target = _targetPlayer.Get();
    if (target == nullptr) {
        return;
    }
    platform::Vector3 d = target->transform().Position() - transform().Position();
    d.y = 0.0f;
    _moveVec = d;
    if (glm::length(d) < StopDistance) {
        return;
    }
    _moveVec = platform::Vec3::Normalized(_moveVec);
    if (platform::CharacterController* controller = _settings.characterController.Get()) {
        controller->SimpleMove(_moveVec * MoveSpeed());
    }
    transform().LookAt(transform().Position() + _moveVec);
}

// After its delay the body goes down through the ground at an even pace while the shadow fades,
// and once under it is switched off: nothing of it is drawn any more.
void EnemyActor::UpdateDeadBody() {
    platform::GameObject* body = _settings.characterRoot.Get();
    if (!_settings.deadBodySink || body == nullptr || !body->ActiveSelf()) {
        return;
    }
    const DeadBodySink& sink = *_settings.deadBodySink;
    _deadTime += platform::Time::DeltaTime();
    const float sunk = sink.duration > 0.0f
                           ? std::clamp((_deadTime - sink.delay) / sink.duration, 0.0f, 1.0f)
                           : (_deadTime >= sink.delay ? 1.0f : 0.0f);
    if (sunk <= 0.0f) {
        return;
    }
    body->transform().SetLocalPosition(_deadBodyPosition -
                                       platform::Vector3(0.0f, sink.depth * sunk, 0.0f));
    if (platform::BlobShadow* shadow = _settings.shadow.Get()) {
        platform::BlobShadow::Settings faded = shadow->GetSettings();
        faded.opacity = _deadShadowOpacity * (1.0f - sunk);
        shadow->Configure(faded);
        shadow->SetEnabled(sunk < 1.0f);
    }
    if (sunk >= 1.0f) {
        body->SetActive(false);
    }
}

void EnemyActor::UpdateBite() {
    PlayerActor* target = _targetPlayer.Get();
    platform::Animator* animator = _settings.animator.Get();
    if (target == nullptr || !target->IsDead() || animator == nullptr) {
        return;
    }
    const float distance = glm::distance(target->transform().Position(), transform().Position());
    animator->SetBool("IsBiting", distance < BiteDistance);
}

}  // namespace game
