/*
 * Steps a scenery piece along local Z each frame: from 0.1 at speed 6, a 0.05 second frame gives
 * -0.2, so it goes to the rewind position.
 */
#include "game/stage/BuildingElement.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace game {

void BuildingElement::Update() {
    platform::Vector3 position = transform().LocalPosition();
    position.z -= _speed * platform::Time::DeltaTime();
    if (position.z < 0.0f) {
        position.z = _settings.rewindPositionZ;
    }
    transform().SetLocalPosition(position);
}

}  // namespace game
