#pragma once

#include <cstdint>
#include <memory>

#include "game/player/ActorStateMachine.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/rx/Observable.h"
#include "platform/rx/ReactiveProperty.h"
#include "toolkit/KivEventStateMachine.h"

namespace platform {
class Animator;
class BezierPath;
class CharacterController;
}  // namespace platform

namespace toolkit {
class KivCollisionObserver;
class KivTriggerObserver;
}  // namespace toolkit

namespace game {

// The running character. It waits until it is sent Move, then runs along its path at MoveSpeed
// units of path length per second, facing its direction of travel. Goal makes it leave the path
// and run 30 units straight on along world Z; Win turns its body to face the camera and cheers;
// Dead darkens it, switches its controller off and plays its death. It judges none of its
// contacts itself: the player manager reads them and sends the events.
//
// Events are taken at once (IsGoal, IsDead read the last accepted event) and carried out at the
// player's next frame update.
class PlayerActor final : public platform::Component {
public:
    // Event identifiers and state names.
    enum class EState : int32_t {
        Wait = 0,
        Move = 1,
        Goal = 2,
        Win = 3,
        Dead = 4,
    };

    struct Settings {
        float moveSpeed = 4.0f;  // units of path length per second
        platform::Ref<toolkit::KivTriggerObserver> triggerObserver{};
        platform::Ref<toolkit::KivCollisionObserver> collisionObserver{};
        // Expected on the player's own object: its object is what the path step places.
        platform::Ref<platform::CharacterController> characterController{};
        platform::Ref<platform::GameObject> helpRoot{};  // may be missing
        platform::Ref<platform::GameObject> characterRoot{};
        // Plays "Idle", "FastRun", "Goal" and "Death" on layer 0.
        platform::Ref<platform::Animator> animator{};
    };

    // The radius of the player's trigger (ActorBody), through which zombies, attack volumes and
    // the stage's volumes reach it.
    static constexpr float TriggerRadius = 0.5f;

    PlayerActor();
    ~PlayerActor() override;

    // Scene and prefab building only; a level builder reads the template's settings, changes
    // its own data and configures them back.
    void Configure(Settings settings);
    const Settings& GetSettings() const { return _settings; }

    // Builds the state machine, starting in WaitState at the first frame update. Called once by
    // the player manager before the player's first frame.
    void Initialize();

    // Each sends one event and ignores whether it was accepted. Sending before the player's first
    // frame update is an error of the state machine.
    void SetMove() { SendEvent(EState::Move); }
    void SetGoal() { SendEvent(EState::Goal); }
    void SetWin() { SendEvent(EState::Win); }
    void SetDead() { SendEvent(EState::Dead); }

    // True from the moment the event is accepted, before its state is entered.
    bool IsDead() const { return LastAcceptedEventID() == EState::Dead; }
    bool IsGoal() const { return LastAcceptedEventID() == EState::Goal; }
    bool IsMoveState() const { return LastAcceptedEventID() == EState::Move; }
    // Wait until an event has been accepted, and before Initialize.
    EState LastAcceptedEventID() const { return _state.LastAcceptedEventID(); }

    float MoveSpeed() const { return _moveSpeed.Value(); }
    void SetMoveSpeed(float speed) { _moveSpeed.SetValue(speed); }
    platform::Observable<float>& MoveSpeedObserver() { return _moveSpeed; }

    // The path to run along; without one the player runs on the spot.
    const std::shared_ptr<const platform::BezierPath>& MovePath() const { return _movePath; }
    void SetMovePath(std::shared_ptr<const platform::BezierPath> path) {
        _movePath = std::move(path);
    }
    // Path length covered so far, and the last frame's displacement along the path.
    float MoveLength() const { return _moveLength; }
    const platform::Vector3& MoveVec() const { return _moveVec; }

    toolkit::KivTriggerObserver* TriggerObserver() const { return _settings.triggerObserver.Get(); }
    toolkit::KivCollisionObserver* CollisionObserver() const {
        return _settings.collisionObserver.Get();
    }

    // Shows the on-screen help, when there is one.
    void ShowHelp();
    // Darkens every renderer of the body, inactive ones included.
    void SetDeadMaterial();

protected:
    void Update() override;

private:
    class WaitState;
    class MoveState;
    class GoalState;
    class WinState;
    class DeadState;
    using StateMachine = toolkit::KivEventStateMachine<PlayerActor, EState>;

    void SendEvent(EState eventId) { _state.Send(eventId, "PlayerActor"); }
    void UpdateMove();

    Settings _settings;
    platform::FloatReactiveProperty _moveSpeed{Settings{}.moveSpeed};
    ActorStateMachine<PlayerActor, EState> _state;
    platform::Vector3 _moveVec{0.0f, 0.0f, 1.0f};
    float _moveLength = 0.0f;
    std::shared_ptr<const platform::BezierPath> _movePath;
};

}  // namespace game
