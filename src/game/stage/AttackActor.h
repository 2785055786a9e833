#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace platform {
class Transform;
}

namespace game {

class AttackCollisionAttribute;

// Base of the attacks: a short-lived object that shows its effect at a point and holds an attack
// volume there for a moment. Attacks test nothing themselves; they only place, time and remove
// their volume and effects, and destroy themselves when done.
class AttackActor : public platform::Component {
public:
    // Points the volume's marker back at this attack.
    virtual void Initialize();
    // Starts the attack at the world position `position`. No kind follows a target transform.
    virtual void OnStart(const platform::Vector3& position, platform::Transform* targetTransform);

    AttackCollisionAttribute* CollisionAttribute() const { return _attackCollisionAttribute.Get(); }

    // Sound effects of the attacks.
    static constexpr int32_t ThunderSoundId = 1;
    static constexpr int32_t ExplosionSoundId = 2;  // drum-can blasts and meteors alike

protected:
    // An attack's volume goes at the first frame past VolumeSeconds, its effects at the first
    // frame past LifeSeconds after that.
    static constexpr float VolumeSeconds = 0.1f;
    static constexpr float LifeSeconds = 1.0f;

    AttackActor() = default;
    // Prefab building, through the kinds' Configure.
    void SetCollisionAttribute(platform::Ref<AttackCollisionAttribute> attribute) {
        _attackCollisionAttribute = std::move(attribute);
    }

private:
    platform::Ref<AttackCollisionAttribute> _attackCollisionAttribute;  // may be missing
};

}  // namespace game
