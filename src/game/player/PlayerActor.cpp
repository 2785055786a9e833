#include "game/player/PlayerActor.h"

#include "game/player/ActorBody.h"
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
        ActorBody::Play(Context()->_settings.animator.Get(), "Idle");
    }
};

class PlayerActor::MoveState final : public StateMachine::State {
protected:
    void Enter() override {
        platform::Log::Info("[PlayerActor]On MoveState");
        ActorBody::Play(Context()->_settings.animator.Get(), "FastRun");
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
        ActorBody::Play(player._settings.animator.Get(), "Goal");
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
        ActorBody::Play(player._settings.animator.Get(), "Death");
    }
};

PlayerActor::PlayerActor() = default;
PlayerActor::~PlayerActor() = default;

void PlayerActor::Configure(Settings settings) {
    _settings = std::move(settings);
    _moveSpeed.SetValue(_settings.moveSpeed);
}

void PlayerActor::Initialize() {
    StateMachine& state = _state.Create(this);
    state.AddAnyTransition<WaitState>(EState::Wait);
    state.AddAnyTransition<MoveState>(EState::Move);
    state.AddAnyTransition<GoalState>(EState::Goal);
    state.AddAnyTransition<WinState>(EState::Win);
    state.AddAnyTransition<DeadState>(EState::Dead);
    state.SetStartState<WaitState>();
}

void PlayerActor::ShowHelp() {
    if (platform::GameObject* help = _settings.helpRoot.Get()) {
        help->SetActive(true);
    }
}

void PlayerActor::SetDeadMaterial() {
    ActorBody::Darken(_settings.characterRoot.Get());
}

void PlayerActor::Update() {
    _state.Update();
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
