#pragma once

#include <cstdint>

#include "game/stage/AttackActor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "toolkit/KivSimpleStateMachine.h"

namespace game {

// The player's second attack: a fireball falls for FallSeconds from FallHeight above the target,
// then explodes with a sound, holding its volume until the first frame in which more than 0.1 s
// have gathered; the attack destroys itself at the first frame past 1 s after that.
class AttackActorMeteor final : public AttackActor {
public:
    // The steps, strictly in this order.
    enum class EState : int32_t {
        Awake = 0,
        WaitFireball = 1,
        Explosion = 2,
        WaitCollision = 3,
        End = 4,
    };

    struct Settings {
        platform::Ref<AttackCollisionAttribute> attackCollisionAttribute{};
        platform::Ref<platform::GameObject> collisionRoot{};  // the child holding the volume
        platform::Ref<platform::GameObject> effectFireball{};
        platform::Ref<platform::GameObject> effectExplosion{};
    };

    // Prefab building only.
    void Configure(Settings settings);

    // Places the attack and hides the fireball, the explosion and the volume until their turn.
    void OnStart(const platform::Vector3& position, platform::Transform* targetTransform) override;

    EState CurrentState() const { return _state.CurrentState(); }

    // The fireball's fall: from this high above the target, for this long.
    static constexpr float FallHeight = 30.0f;
    static constexpr float FallSeconds = 0.5f;
    // The explosion's volume: a ball on the target point. The template is built to these sizes.
    static constexpr float VolumeRadius = 2.5f;
    static constexpr float VolumeCenterHeight = 0.5f;  // above the target point

protected:
    void Update() override;

private:
    void StartFall();
    void Explode();
    static void SetActive(const platform::Ref<platform::GameObject>& object, bool active);

    Settings _settings;
    toolkit::KivSimpleStateMachine<EState> _state;
};

}  // namespace game
