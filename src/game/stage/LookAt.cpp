/*
 * Re-aims the object at each update, so the facing follows its movement.
 */
#include "game/stage/LookAt.h"

#include "platform/core/Transform.h"

namespace game {

void LookAt::Update() {
    transform().LookAt(_settings.position, platform::Vec3::Up);
}

}  // namespace game
