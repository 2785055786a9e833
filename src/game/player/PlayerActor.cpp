#include "game/player/PlayerActor.h"

#include "game/player/DeadMaterial.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/path/BezierPath.h"
#include "platform/physics/CharacterController.h"
#include "platform/tween/Tween.h"
#include "toolkit/KivCollisionObserver.h"
#include "toolkit/KivTriggerObserver.h"

namespace game {

namespace {
constexpr float GoalRunDistance = 30.0f;  // along world Z, after leaving the path
constexpr float GoalRunSeconds = 3.0f;
constexpr float WinTurnSeconds = 0.5f;
}  // namespace

class PlayerActor::WaitState final : public StateMachine::State {
protected:
    void Enter() override {
        platform::Log::Info("[PlayerActor]On WaitAwakeState");
        Context()->PlayAnimation("Idle");
    }
};

class PlayerActor::MoveState final : public StateMachine::State {
protected:
    void Enter() override {
        platform::Log::Info("[PlayerActor]On MoveState");
        Context()->PlayAnimation("FastRun");
    }
    void Update() override { Context()->UpdateMove(); }
};

// Runs straight on along world Z, away from the path; the running animation keeps playing.
// Entering again (a second goal volume) starts a new run from wherever the player is.
class PlayerActor::GoalState final : public StateMachine::State {
protected:
    void Enter() override {
        platform::Log::Info("[PlayerActor]On GoalState");
        _step = 0;
    }
    void Update() override {
        if (_step != 0) {
            return;
        }
        _step = 1;
        platform::Transform& transform = Context()->transform();
        platform::Tween::Move(transform,
                              transform.Position() + platform::Vector3{0, 0, GoalRunDistance},
                              GoalRunSeconds)
            .SetEase(platform::Ease::Linear)
            .OnComplete([this] { ++_step; });
    }

private:
    // 0: the run is still to start; 1: running; 2 (or more): arrived.
    int32_t _step = 0;
};

// Faces the camera (world -Z) and cheers. A goal run still under way goes on.
class PlayerActor::WinState final : public StateMachine::State {
protected:
    void Enter() override {
        platform::Log::Info("[PlayerActor]On WinState");
        PlayerActor& player = *Context();
        player.PlayAnimation("Goal");
        if (platform::GameObject* root = player._settings.characterRoot.Get()) {
            platform::Tween::Rotate(root->transform(), platform::Quat::Euler({0, 180, 0}),
                                    WinTurnSeconds);
        }
    }
};

class PlayerActor::DeadState final : public StateMachine::State {
protected:
    void Enter() override {
        platform::Log::Info("[PlayerActor]On DeadState");
        PlayerActor& player = *Context();
        player.SetDeadMaterial();
        if (platform::CharacterController* controller =
                player._settings.characterController.Get()) {
            controller->SetEnabled(false);
        }
        player.PlayAnimation("Death");
    }
};

PlayerActor::PlayerActor() = default;
PlayerActor::~PlayerActor() = default;

void PlayerActor::Configure(Settings settings) {
    _settings = std::move(settings);
    _moveSpeed.SetValue(_settings.moveSpeed);
}

void PlayerActor::Initialize() {
    _state = std::make_unique<StateMachine>(this);
    _state->AddAnyTransition<WaitState>(EState::Wait);
    _state->AddAnyTransition<MoveState>(EState::Move);
    _state->AddAnyTransition<GoalState>(EState::Goal);
    _state->AddAnyTransition<WinState>(EState::Win);
    _state->AddAnyTransition<DeadState>(EState::Dead);
    _state->SetStartState<WaitState>();
}

PlayerActor::EState PlayerActor::LastAcceptedEventID() const {
    return _state != nullptr ? _state->LastAcceptedEventID() : EState::Wait;
}

void PlayerActor::ShowHelp() {
    if (platform::GameObject* help = _settings.helpRoot.Get()) {
        help->SetActive(true);
    }
}

void PlayerActor::SetDeadMaterial() {
    DeadMaterial::Apply(_settings.characterRoot.Get());
}

void PlayerActor::Update() {
    if (_state != nullptr) {
        _state->Update();
    }
}

void PlayerActor::SendEvent(EState eventId) {
    if (_state == nullptr) {
        platform::Log::Warning("[PlayerActor]event {0} before Initialize is ignored",
                               static_cast<int32_t>(eventId));
        return;
    }
    _state->SendEvent(eventId);
}

void PlayerActor::PlayAnimation(const char* stateName) {
    if (platform::Animator* animator = _settings.animator.Get()) {
        animator->Play(stateName, 0, 0.0f);
    }
}

// A placement, not a controller move: the path decides where the player is, so nothing on the
// way pushes it aside and no gravity pulls it off.
void PlayerActor::UpdateMove() {
    if (_movePath == nullptr) {
        return;
    }
    _moveLength += MoveSpeed() * platform::Time::DeltaTime();
    const platform::Vector3 point =
        _movePath->GetPointAtDistance(_moveLength, platform::EndOfPathInstruction::Stop);
    _moveVec = point - transform().Position();
    platform::CharacterController* controller = _settings.characterController.Get();
    platform::Transform& placed = controller != nullptr ? controller->transform() : transform();
    placed.SetPosition(point);
    transform().LookAt(transform().Position() + _moveVec);
}

}  // namespace game
