#pragma once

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

protected:
    AttackActor() = default;
    // Prefab building, through the kinds' Configure.
    void SetCollisionAttribute(platform::Ref<AttackCollisionAttribute> attribute) {
        _attackCollisionAttribute = std::move(attribute);
    }

private:
    platform::Ref<AttackCollisionAttribute> _attackCollisionAttribute;  // may be missing
};

}  // namespace game
