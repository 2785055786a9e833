#include "game/stage/EnemyActor.h"

#include <glm/geometric.hpp>

#include "game/player/ActorBody.h"
#include "game/player/PlayerActor.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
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
    }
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
}

void EnemyActor::SetMove(PlayerActor* targetPlayer) {
    _targetPlayer = targetPlayer;
    SendEvent(EState::Move);
}

// The death is published even when the machine refuses Dead because another event is pending
// this frame, so every kill is counted once.
void EnemyActor::SetDead() {
    if (IsDead()) {
        return;
    }
    _onDeadSubject.OnNext(this);
    SendEvent(EState::Dead);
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
