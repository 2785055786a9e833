#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "game/player/ActorStateMachine.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/rx/Observable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "toolkit/KivEventStateMachine.h"

namespace platform {
class Animator;
class BlobShadow;
class CharacterController;
}  // namespace platform

namespace toolkit {
class KivCollisionObserver;
class KivTriggerObserver;
}  // namespace toolkit

namespace game {

class PlayerActor;

// The zombie. It shambles on the spot until it is sent Move with a player to chase, then runs
// straight at that player over the ground through its character controller. Told to die, it
// publishes its death, darkens, switches its controller off and plays its death where it stands;
// a few seconds later its body sinks into the ground (Settings::deadBodySink). Its killers and
// wakers are the managers: it decides nothing about its own fate.
//
// Events are taken at once (IsDead reads the last accepted event) and carried out at the
// zombie's next frame update. A zombie dies once and is paid for once: a death sent in the frame
// of a wake overrides the wake, and a dead zombie is never woken again.
class EnemyActor final : public platform::Component {
public:
    // Event identifiers and state names.
    enum class EState : int32_t {
        Wait = 0,
        Move = 1,
        Dead = 2,
    };

    // How a dead body leaves the road: it lies still for `delay` seconds of game time, then sinks
    // `depth` units into the ground over `duration` seconds and is hidden. Only the visible body
    // and the shadow go; the zombie's object, its volumes and its place in the rules stay.
    struct DeadBodySink {
        float delay = 3.0f;
        float duration = 1.5f;
        float depth = 2.0f;  // a little more than the figure is tall
    };

    struct Settings {
        bool isAutoAwake = true;  // woken at game start; false: only by a wake volume
        float moveSpeed = 4.0f;   // ground speed, units per second
        platform::Ref<toolkit::KivTriggerObserver> triggerObserver{};
        platform::Ref<toolkit::KivCollisionObserver> collisionObserver{};
        // On the zombie's own object: the player recognises a zombie by the collider it touches.
        platform::Ref<platform::CharacterController> characterController{};
        platform::Ref<platform::GameObject> characterRoot{};
        // Plays "ZombieRun" and "Death" on layer 0; bool parameter "IsBiting".
        platform::Ref<platform::Animator> animator{};
        // The soft shadow under the zombie; it fades out as the dead body sinks. May be missing.
        platform::Ref<platform::BlobShadow> shadow{};
        // None: the dead body lies where it fell for good.
        std::optional<DeadBodySink> deadBodySink = DeadBodySink{};
    };

    // The radius of the zombie's trigger (ActorBody), through which attack volumes reach it.
    static constexpr float HitboxRadius = 0.45f;

    EnemyActor();
    ~EnemyActor() override;

    // Scene and prefab building only; a level builder reads the template's settings, changes
    // its own data and configures them back.
    void Configure(Settings settings);
    const Settings& GetSettings() const { return _settings; }

    // Builds the state machine, starting in WaitState at the first frame update. Called once by
    // the enemy manager before the zombie's first frame.
    void Initialize();

    // Chases `targetPlayer` from the next frame update. Nothing for a dead zombie: woken, it
    // could be killed and paid for again.
    void SetMove(PlayerActor* targetPlayer);
    // Sends Dead, overriding a wake sent in the same frame, then publishes the death; nothing
    // when already dead.
    void SetDead();

    bool IsDead() const { return LastAcceptedEventID() == EState::Dead; }
    bool IsMoveState() const { return LastAcceptedEventID() == EState::Move; }
    // Wait until an event has been accepted, and before Initialize.
    EState LastAcceptedEventID() const { return _state.LastAcceptedEventID(); }

    float MoveSpeed() const { return _moveSpeed.Value(); }
    void SetMoveSpeed(float speed) { _moveSpeed.SetValue(speed); }
    platform::Observable<float>& MoveSpeedObserver() { return _moveSpeed; }

    bool IsAutoAwake() const { return _settings.isAutoAwake; }
    toolkit::KivTriggerObserver* TriggerObserver() const { return _settings.triggerObserver.Get(); }
    toolkit::KivCollisionObserver* CollisionObserver() const {
        return _settings.collisionObserver.Get();
    }
    // Once per zombie, when it dies.
    platform::Observable<EnemyActor*>& OnDeadObserver() { return _onDeadSubject; }

    // The last horizontal direction towards the target (unnormalised when closer than the stop
    // distance), and the player being chased.
    const platform::Vector3& MoveVec() const { return _moveVec; }
    PlayerActor* TargetPlayer() const { return _targetPlayer.Get(); }

    // Darkens every renderer of the body, inactive ones included.
    void SetDeadMaterial();

protected:
    void Update() override;

private:
    class WaitState;
    class MoveState;
    class DeadState;
    using StateMachine = toolkit::KivEventStateMachine<EnemyActor, EState>;

    void SendEvent(EState eventId) { _state.Send(eventId, "EnemyActor"); }
    void UpdateMove();
    void UpdateBite();
    void UpdateDeadBody();

    Settings _settings;
    platform::FloatReactiveProperty _moveSpeed{Settings{}.moveSpeed};
    ActorStateMachine<EnemyActor, EState> _state;
    platform::Vector3 _moveVec{0.0f, 0.0f, 1.0f};
    platform::Ref<PlayerActor> _targetPlayer;
    platform::Subject<EnemyActor*> _onDeadSubject;
    float _deadTime = 0.0f;                 // game time spent in DeadState
    platform::Vector3 _deadBodyPosition{};  // the body's local position when it died
    float _deadShadowOpacity = 0.0f;        // the shadow's opacity when the zombie died
};

}  // namespace game
