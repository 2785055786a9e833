/*
 * Points an existing collision marker back at its attack; the base OnStart does nothing, so
 * placing is left to overrides.
 */
#include "game/stage/AttackActor.h"

#include "game/stage/AttackCollisionAttribute.h"

namespace game {

void AttackActor::Initialize() {
    if (AttackCollisionAttribute* attribute = _attackCollisionAttribute.Get()) {
        attribute->Setup(this);
    }
}

void AttackActor::OnStart(const platform::Vector3& /*position*/,
                          platform::Transform* /*targetTransform*/) {}

}  // namespace game
